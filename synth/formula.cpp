#include "synth/formula.h"

#include <muParser.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "core/text_format.h"

namespace {

double Frac(double u) { return u - std::floor(u); }
double Floor(double u) { return std::floor(u); }
double Ceil(double u) { return std::ceil(u); }
double Round(double u) { return std::round(u); }

// What the library lacks or names otherwise; "log" is the natural one.
void DefineExtras(mu::Parser& parser) {
  parser.DefineConst("pi", std::numbers::pi);
  parser.DefineConst("e", std::numbers::e);
  parser.DefineFun("floor", Floor);
  parser.DefineFun("ceil", Ceil);
  parser.DefineFun("round", Round);
  parser.DefineFun("square", SquareWave);
  parser.DefineFun("saw", SawWave);
  parser.DefineFun("tri", TriangleWave);
  parser.DefineFun("pulse", PulseWave);
}

// The library's message names the position most of the time; where it
// does not, it is added.
std::string ParseMessage(const mu::Parser::exception_type& error) {
  std::string message = error.GetMsg();
  if (message.find("position") == std::string::npos && error.GetPos() >= 0) {
    message += Format(" at position %d", error.GetPos());
  }
  return message;
}

}  // namespace

double SquareWave(double u) { return Frac(u) < 0.5 ? 1.0 : -1.0; }
double SawWave(double u) { return 2.0 * Frac(u) - 1.0; }
double TriangleWave(double u) { return 1.0 - 4.0 * std::fabs(Frac(u) - 0.5); }
double PulseWave(double u, double duty) { return Frac(u) < duty ? 1.0 : -1.0; }

FormulaResult EvaluateFormula(const FormulaInput& input) {
  FormulaResult result;
  double x = 0.0, i = 0.0, n = input.count, t = 0.0, v = 0.0;
  int index = input.start;
  try {
    mu::Parser parser;
    DefineExtras(parser);
    parser.DefineVar("x", &x);
    parser.DefineVar("i", &i);
    parser.DefineVar("n", &n);
    parser.DefineVar("t", &t);
    parser.DefineVar("v", &v);
    parser.SetExpr(input.expression);
    result.values.resize(static_cast<std::size_t>(input.length));
    const std::size_t known = input.current.size();
    for (int k = 0; k < input.length; ++k, ++index) {
      i = index;
      x = i / n;
      t = i / input.sampleRate;
      v = static_cast<std::size_t>(index) < known ? input.current[static_cast<std::size_t>(index)] : 0.0;
      const double value = parser.Eval();
      if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        result.values.clear();
        result.error = Format("Point %d is not a finite number.", index);
        return result;
      }
      result.values[static_cast<std::size_t>(k)] = static_cast<float>(value);
    }
  } catch (const mu::Parser::exception_type& error) {
    result.values.clear();
    result.error = ParseMessage(error);
  }
  return result;
}
