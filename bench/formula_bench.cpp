// Timing of formulas over the largest waveform: parsing and evaluating the
// expression for every point, as Waveforms / Formula does.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/waveform.h"
#include "synth/formula.h"

namespace {

void BenchFormula(benchmark::State& state, const std::string& expression) {
  const std::vector<float> current(MaxPoints, 0.5f);
  for (auto _ : state) {
    const FormulaResult result = EvaluateFormula({expression, MaxPoints, 1e6, current, 0, MaxPoints});
    if (!result.error.empty()) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.values.data());
  }
}

void BM_FormulaSine(benchmark::State& state) { BenchFormula(state, "sin(2*pi*x)"); }
void BM_FormulaMixed(benchmark::State& state) {
  BenchFormula(state, "0.5*sin(2*pi*7*x)*exp(-3*x) + 0.2*square(50*x) + 0.1*pulse(t*1000, 0.3) + v/4");
}

}  // namespace

BENCHMARK(BM_FormulaSine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaMixed)->Unit(benchmark::kMillisecond);
