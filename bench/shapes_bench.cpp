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

// A sine of 7 periods scaled to 5 Vpp, as MakeSine leaves it.
void InstallSine(BenchSession& s) {
  Waveform& waveform = s.session->waveform;
  waveform.Resize(kN);
  waveform.SetAmplitude(5.0f);
  waveform.ChangePoints([](std::span<float> points) { FillSine(points, 7, [](int value) { return value + 1; }); },
                        NominalAmplitude::Kept);
  ScaleToAmplitude(waveform, s.toolkit);
}

// One generator with its meter fed as the commands feed it.
template <typename Fill>
void BenchFill(benchmark::State& state, Fill fill) {
  std::vector<float> points(kN);
  BenchSession s(640, 480);
  for (auto _ : state) {
    ProgressMeter meter(s.toolkit, MeterId::Unnamed);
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

// The extremes kept after an edit of the points (a change of none).
void BM_KeepExtremes(benchmark::State& state) {
  BenchSession s(640, 480);
  InstallSine(s);
  Waveform& waveform = s.session->waveform;
  for (auto _ : state) {
    waveform.ChangePoints([](std::span<float>) {}, NominalAmplitude::Kept);
    benchmark::DoNotOptimize(waveform.maxVolts());
  }
}

void BM_ScaleToAmplitude(benchmark::State& state) {
  BenchSession s(640, 480);
  InstallSine(s);
  for (auto _ : state) {
    ScaleToAmplitude(s.session->waveform, s.toolkit);
    benchmark::ClobberMemory();
  }
}

// Canvas size from the arguments.
void BM_DrawWaveformFullView(benchmark::State& state) {
  BenchSession s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  InstallSine(s);
  for (auto _ : state) s.session->view.DrawPoints(0, kN);
}

// What a shape command does after its prompts: fill, extremes, scaling and
// the full-view redraw.
void BM_SineGenerateScaleDraw(benchmark::State& state) {
  BenchSession s(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  Session& session = *s.session;
  Waveform& waveform = session.waveform;
  waveform.Resize(kN);
  for (auto _ : state) {
    waveform.SetAmplitude(5.0f);
    {
      ProgressMeter meter(s.toolkit, MeterId::Unnamed);
      waveform.ChangePoints(
          [&](std::span<float> points) {
            FillSine(points, 7, [&](int value) { return meter.ShowRun(value, kN); });
          },
          NominalAmplitude::Kept);
    }
    ScaleToAmplitude(waveform, s.toolkit);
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
BENCHMARK(BM_KeepExtremes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleToAmplitude)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawWaveformFullView)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SineGenerateScaleDraw)->Args({640, 480})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
