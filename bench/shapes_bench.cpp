// Timing of the shape generators, the extremes and scaling pass, and a full
// redraw, at the largest waveform.
#include <benchmark/benchmark.h>

#include <cmath>
#include <span>
#include <vector>

#include "display/plot.h"
#include "model/edits.h"
#include "model/progress_meter.h"
#include "bench_session.h"
#include "synth/pulse_train.h"
#include "synth/shape_fill.h"

namespace {

constexpr int kN = MaxPoints;

std::span<float> AllPoints(Session& session) {
  return std::span<float>(session.waveform.points);
}

// A sine of 7 periods scaled to 5 Vpp, as MakeSine leaves it.
void InstallSine(Session& session) {
  session.waveform.points.resize(kN);
  session.waveform.amplitudeVpp = 5.0f;
  FillSine(AllPoints(session), 7, [](int value) { return value + 1; });
  RecomputeMinMax(session);
  ScaleToAmplitude(session);
}

// One generator with its meter fed as the commands feed it.
template <typename Fill>
void BenchFill(benchmark::State& state, Fill fill) {
  BenchSession s(640, 480);
  s.session->waveform.points.resize(kN);
  const std::span<float> points = AllPoints(*s.session);
  for (auto _ : state) {
    ProgressMeter meter(s.toolkit, -1, -1, "", "");
    fill(points, [&](int value) { return meter.ShowRun(value, kN); });
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
}

void BM_FillSine(benchmark::State& state) {
  BenchFill(state, [](std::span<float> p, const ShapeProgress& g) { FillSine(p, 7, g); });
}
// The sine's own arithmetic, as FillSine does it (sin in double, each point
// rounded to float), without the progress meter: the floor of FillSine.
void BM_SineArithmetic(benchmark::State& state) {
  std::vector<float> points(kN);
  const double w = (7.0 / (kN - 1)) * 2.0 * ShapePi;
  for (auto _ : state) {
    for (int i = 0; i < kN; ++i) points[i] = static_cast<float>(std::sin(i * w));
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
}
void BM_FillSquare(benchmark::State& state) {
  BenchFill(state, [](std::span<float> p, const ShapeProgress& g) { FillSquare(p, 7, 5.0f, g); });
}
void BM_FillSaw(benchmark::State& state) {
  BenchFill(state, [](std::span<float> p, const ShapeProgress& g) { FillSaw(p, 7, g); });
}
void BM_FillTriangle(benchmark::State& state) {
  BenchFill(state, [](std::span<float> p, const ShapeProgress& g) { FillTriangle(p, 7, g); });
}
void BM_FillExponential(benchmark::State& state) {
  BenchFill(state, [](std::span<float> p, const ShapeProgress& g) { FillExponential(p, -5.0, g); });
}
void BM_FillDampedSine(benchmark::State& state) {
  BenchFill(state, [](std::span<float> p, const ShapeProgress& g) { FillDampedSine(p, 7, -5.0, g); });
}
void BM_FillPulseTrain(benchmark::State& state) {
  BenchFill(state, [](std::span<float> p, const ShapeProgress& g) {
    FillPulseTrain(p, 1000, 7, 5.0f, [](int, int previous) { return previous + 16; }, g);
  });
}

void BM_RecomputeMinMax(benchmark::State& state) {
  BenchSession s(640, 480);
  InstallSine(*s.session);
  for (auto _ : state) {
    RecomputeMinMax(*s.session);
    benchmark::DoNotOptimize(s.session->waveform.maxVolts);
  }
}

void BM_ScaleToAmplitude(benchmark::State& state) {
  BenchSession s(640, 480);
  InstallSine(*s.session);
  for (auto _ : state) {
    ScaleToAmplitude(*s.session);
    benchmark::ClobberMemory();
  }
}

// Canvas size from the arguments.
void BM_DrawWaveformFullView(benchmark::State& state) {
  BenchSession s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  InstallSine(*s.session);
  for (auto _ : state) s.session->view.DrawPoints(0, kN);
}

// What a shape command does after its prompts: fill, extremes, scaling and
// the full-view redraw.
void BM_SineGenerateScaleDraw(benchmark::State& state) {
  BenchSession s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Session& session = *s.session;
  session.waveform.points.resize(kN);
  for (auto _ : state) {
    session.waveform.amplitudeVpp = 5.0f;
    {
      ProgressMeter meter(s.toolkit, -1, -1, "", "");
      FillSine(AllPoints(session), 7, [&](int value) { return meter.ShowRun(value, kN); });
    }
    RecomputeMinMax(session);
    ScaleToAmplitude(session);
    session.view.DrawPoints(0, kN);
  }
}

}  // namespace

BENCHMARK(BM_FillSine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SineArithmetic)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillSquare)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillSaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillTriangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillExponential)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillDampedSine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillPulseTrain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeMinMax)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleToAmplitude)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawWaveformFullView)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SineGenerateScaleDraw)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
