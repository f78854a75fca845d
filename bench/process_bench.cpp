// Timing of the Process menu's arithmetic on the data bench/process_vs_scipy.sh
// hands numpy and scipy: a 20000-row capture resampled to 16300 points, and
// a filter and noise over 16300 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/sinc_resample.h"
#include "model/waveform.h"
#include "synth/filters.h"
#include "synth/noise.h"
#include "synth/resample.h"

namespace {

// The same signal the script makes: two tones and a little of a third.
std::vector<float> Signal(int count) {
  std::vector<float> points(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double x = static_cast<double>(i) / count;
    points[i] = static_cast<float>(std::sin(2 * std::numbers::pi * 7 * x) + 0.3 * std::sin(2 * std::numbers::pi * 450 * x) +
                                   0.05 * std::sin(2 * std::numbers::pi * 3001 * x));
  }
  return points;
}

void BM_ResamplePeriodic20000To16300(benchmark::State& state) {
  const std::vector<float> capture = Signal(20000);
  for (auto _ : state) {
    std::vector<float> out = ResamplePeriodic(capture, MaxPoints);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_ResampleSinc20000To16300(benchmark::State& state) {
  const std::vector<float> capture = Signal(20000);
  std::vector<float> out;
  for (auto _ : state) {
    ResampleSinc(capture, MaxPoints, static_cast<double>(MaxPoints) / 20000.0, out);
    benchmark::DoNotOptimize(out.data());
  }
}

void BenchFilter(benchmark::State& state, bool periodic) {
  const std::vector<float> points = Signal(MaxPoints);
  const FilterRequest request{FilterKind::LowPass, 1e6, 0.0, 4, periodic};
  for (auto _ : state) {
    std::vector<float> out = ApplyFilter(points, 40e6, request);
    benchmark::DoNotOptimize(out.data());
  }
}
void BM_FilterLowPass4Periodic16300(benchmark::State& state) { BenchFilter(state, true); }
void BM_FilterLowPass4OneShot16300(benchmark::State& state) { BenchFilter(state, false); }

void BM_NoiseGauss16300(benchmark::State& state) {
  const std::vector<float> points = Signal(MaxPoints);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    std::vector<float> out = AddNoise(points, NoiseKind::Gaussian, 0.05, seed++);
    benchmark::DoNotOptimize(out.data());
  }
}

}  // namespace

BENCHMARK(BM_ResamplePeriodic20000To16300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResampleSinc20000To16300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterLowPass4Periodic16300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterLowPass4OneShot16300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoiseGauss16300)->Unit(benchmark::kMillisecond);
