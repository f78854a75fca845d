// Timing of formulas over the largest waveform: parsing and evaluating the
// expression for every point, as Waveforms / Formula does, with the threads
// the evaluation picks (threads:0) and with 1, 2, 4 and 8 of them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/waveform.h"
#include "synth/formula.h"

namespace {

void BenchFormula(benchmark::State& state, const std::string& expression) {
  const std::vector<float> current(MaxPoints, 0.5f);
  const int threads = static_cast<int>(state.range(0));
  for (auto _ : state) {
    const FormulaResult result = EvaluateFormula({expression, MaxPoints, 1e6, current, 0, MaxPoints, threads});
    if (!result.error.empty()) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.values.data());
  }
}

void BM_FormulaSine(benchmark::State& state) { BenchFormula(state, "sin(2*pi*x)"); }
void BM_FormulaDampedSine(benchmark::State& state) { BenchFormula(state, "sin(2*pi*3*x)*exp(-4*x)"); }
void BM_FormulaMixed(benchmark::State& state) {
  BenchFormula(state, "0.5*sin(2*pi*7*x)*exp(-3*x) + 0.2*square(50*x) + 0.1*pulse(t*1000, 0.3) + v/4");
}

}  // namespace

BENCHMARK(BM_FormulaSine)->ArgName("threads")->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaDampedSine)->ArgName("threads")->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormulaMixed)->ArgName("threads")->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);
