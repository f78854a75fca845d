#include "synth/formula.h"

#include <muParser.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "core/kept_threads.h"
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

// On first use muparser fills a cache of the locale it reads numbers with
// and builds its table of messages; doing both once, before threads parse
// at the same time, keeps them from doing it together.
void PrepareParsing() {
  static std::once_flag once;
  std::call_once(once, [] {
    mu::Parser parser;
    parser.SetExpr("1.5 +");
    try {
      parser.Eval();
    } catch (const mu::Parser::exception_type&) {
    }
  });
}

// The points are evaluated in blocks of consecutive points, handed out in
// order to the threads evaluating them.
constexpr int BlockPoints = 512;
// Below this many points a thread of its own costs more than it saves.
constexpr int PointsPerThread = 2048;
// Past this many threads waking each one eats what it saves.
constexpr int MostThreads = 8;

int ThreadsFor(int length, int asked) {
  if (asked > 0) return std::clamp(asked, 1, std::max(length, 1));
  const int cores = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
  return std::clamp(length / PointsPerThread, 1, std::min(cores, MostThreads));
}

// What one thread found: the first point it refused (INT_MAX when none)
// and why, and whether a point changed n, the one variable that is not set
// again for each point, so that a point may depend on those before it.
struct ThreadOutcome {
  int refusedAt = INT_MAX;
  std::string error;
  bool changedN = false;
};

// A thread's share of the points: the blocks it takes from nextBlock, each
// evaluated in order with a parser of its own, up to its first refusal. With
// inOrder the thread takes every block and goes on past a change of n, as a
// single run over the points from the first does; without it, it stops
// there (the caller evaluates in order then).
ThreadOutcome EvaluateBlocks(const FormulaInput& input, std::span<float> values, std::atomic<int>& nextBlock,
                             bool inOrder) {
  ThreadOutcome outcome;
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
    const std::size_t known = input.current.size();
    const int length = static_cast<int>(values.size());
    for (;;) {
      const int first = inOrder ? 0 : nextBlock.fetch_add(1) * BlockPoints;
      if (first >= length) break;
      const int last = inOrder ? length : std::min(first + BlockPoints, length);
      for (int k = first; k < last; ++k) {
        index = input.start + k;
        i = index;
        x = i / n;
        t = i / input.sampleRate;
        v = static_cast<std::size_t>(index) < known ? input.current[static_cast<std::size_t>(index)] : 0.0;
        const double value = parser.Eval();
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
          outcome.refusedAt = index;
          outcome.error = Format("Point %d is not a finite number.", index);
          return outcome;
        }
        values[static_cast<std::size_t>(k)] = static_cast<float>(value);
        if (!inOrder && !(n == input.count)) {
          outcome.changedN = true;
          return outcome;
        }
      }
      if (inOrder) break;
    }
  } catch (const mu::Parser::exception_type& error) {
    outcome.refusedAt = index;
    outcome.error = ParseMessage(error);
  }
  return outcome;
}

}  // namespace

double SquareWave(double u) { return Frac(u) < 0.5 ? 1.0 : -1.0; }
double SawWave(double u) { return 2.0 * Frac(u) - 1.0; }
double TriangleWave(double u) { return 1.0 - 4.0 * std::fabs(Frac(u) - 0.5); }
double PulseWave(double u, double duty) { return Frac(u) < duty ? 1.0 : -1.0; }

FormulaResult EvaluateFormula(const FormulaInput& input) {
  FormulaResult result;
  result.values.resize(static_cast<std::size_t>(std::max(input.length, 0)));
  const std::span<float> values(result.values);
  const int threads = ThreadsFor(input.length, input.threads);
  // Each point depends on its own variables alone, so the blocks evaluated
  // at the same time give the very values of one run in order. Blocks are
  // taken in order and a thread stops only at a refusal (or a change of n,
  // which has all evaluated again below), so every block before the first
  // refused point is evaluated: the lowest refusal of the threads is the
  // first one.
  std::vector<ThreadOutcome> outcomes(static_cast<std::size_t>(threads));
  std::atomic<int> nextBlock = 0;
  if (threads == 1) {
    outcomes[0] = EvaluateBlocks(input, values, nextBlock, true);
  } else {
    PrepareParsing();
    KeptThreads::Shared().Run(threads - 1, [&](int thread) {
      outcomes[static_cast<std::size_t>(thread)] = EvaluateBlocks(input, values, nextBlock, false);
    });
  }
  // An expression that assigns to n carries it from point to point: that
  // takes one run in order.
  if (std::ranges::any_of(outcomes, &ThreadOutcome::changedN)) {
    nextBlock = 0;
    outcomes = {EvaluateBlocks(input, values, nextBlock, true)};
  }
  const auto refusal = std::ranges::min_element(outcomes, {}, &ThreadOutcome::refusedAt);
  if (refusal->refusedAt != INT_MAX) {
    result.values.clear();
    result.error = refusal->error;
  }
  return result;
}
