// The line spectrum of 16300 points and its readouts, in-process: the
// record as composed, as played (the DAC codes back in volts and the hold's
// envelope), and a window over it. bench/spectrum_vs_numpy.sh sets these
// beside numpy.fft.rfft and the same arithmetic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

#include "link/played_volts.h"
#include "model/waveform.h"
#include "synth/spectrum.h"

namespace {

// A 7-period sine of 5 Vpp with a little of its third harmonic, at 40 MHz.
WaveformContent Wave() {
  WaveformContent waveform;
  std::vector<float> points(MaxPoints);
  for (int i = 0; i < MaxPoints; ++i) {
    const double x = 2.0 * 3.14159265358979 * 7.0 * i / MaxPoints;
    points[static_cast<size_t>(i)] = static_cast<float>(2.4 * std::sin(x) + 0.1 * std::sin(3 * x));
  }
  waveform.SetPoints(std::move(points), NominalAmplitude::Kept);
  waveform.SetAmplitude(5.0f);
  return waveform;
}

void BM_SpectrumAndReadouts(benchmark::State& state) {
  const WaveformContent waveform = Wave();
  const auto window = static_cast<SpectrumWindow>(state.range(0));
  for (auto _ : state) {
    const LineSpectrum spectrum = ComputeLineSpectrum(waveform.points(), waveform.sampleRate, window, false);
    benchmark::DoNotOptimize(ReadSpectrum(spectrum));
  }
}
BENCHMARK(BM_SpectrumAndReadouts)
    ->Arg(static_cast<int>(SpectrumWindow::Rectangular))
    ->Arg(static_cast<int>(SpectrumWindow::Hann))
    ->Unit(benchmark::kMillisecond);

void BM_PlayedSpectrumAndReadouts(benchmark::State& state) {
  const WaveformContent waveform = Wave();
  for (auto _ : state) {
    const std::vector<float> played = PlayedVolts(waveform);
    const LineSpectrum spectrum = ComputeLineSpectrum(played, waveform.sampleRate, SpectrumWindow::Rectangular, true);
    benchmark::DoNotOptimize(ReadSpectrum(spectrum));
  }
}
BENCHMARK(BM_PlayedSpectrumAndReadouts)->Unit(benchmark::kMillisecond);

}  // namespace
