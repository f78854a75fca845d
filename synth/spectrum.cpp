#include "synth/spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <mutex>
#include <numbers>
#include <utility>

namespace {

struct WindowRow {
  SpectrumWindow window;
  const char* name;
  const char* title;
  int halfWidth;
  // The cosine terms a0 - a1 cos(x) + a2 cos(2x) - ... of the window.
  std::vector<double> terms;
};

const std::vector<WindowRow>& WindowRows() {
  static const std::vector<WindowRow> rows = {
      {SpectrumWindow::Rectangular, "rectangular", "no window", 0, {1.0}},
      {SpectrumWindow::Hann, "hann", "Hann window", 2, {0.5, 0.5}},
      {SpectrumWindow::BlackmanHarris, "blackman-harris", "Blackman-Harris window", 4,
       {0.35875, 0.48829, 0.14128, 0.01168}},
      {SpectrumWindow::FlatTop, "flat-top", "flat-top window", 5,
       {0.21557895, 0.41663158, 0.277263158, 0.083578947, 0.006947368}},
  };
  return rows;
}

const WindowRow& RowOf(SpectrumWindow window) {
  for (const WindowRow& row : WindowRows()) {
    if (row.window == window) return row;
  }
  return WindowRows().front();
}

// Buffers aligned as FFTW plans them, so a plan made on one pair runs on
// another of the same length.
struct FftBuffers {
  int n = 0;
  double* in = nullptr;
  fftw_complex* out = nullptr;
  ~FftBuffers() {
    fftw_free(in);
    fftw_free(out);
  }
  void Fit(int count) {
    if (count == n) return;
    fftw_free(in);
    fftw_free(out);
    in = fftw_alloc_real(static_cast<size_t>(count));
    out = fftw_alloc_complex(static_cast<size_t>(count / 2 + 1));
    n = count;
  }
};

// The plans made, one per length, until the program ends (then FFTW's own
// memory goes with them).
struct PlanCache {
  std::mutex lock;
  std::map<int, fftw_plan> plans;
  ~PlanCache() {
    for (const auto& [n, plan] : plans) fftw_destroy_plan(plan);
    fftw_cleanup();
  }
};

// Making a plan is not safe from two threads at once; running one is.
fftw_plan PlanFor(int n, FftBuffers& buffers) {
  static PlanCache cache;
  const std::lock_guard<std::mutex> held(cache.lock);
  auto found = cache.plans.find(n);
  if (found != cache.plans.end()) return found->second;
  const fftw_plan plan = fftw_plan_dft_r2c_1d(n, buffers.in, buffers.out, FFTW_ESTIMATE);
  cache.plans.emplace(n, plan);
  return plan;
}

double HoldEnvelope(int k, int n) {
  if (k == 0) return 1.0;
  const double x = std::numbers::pi * k / n;
  return std::abs(std::sin(x) / x);
}

// The power of the tone at line k: the lines of its lobe, within 1 .. last.
double TonePower(const LineSpectrum& spectrum, int k, int halfWidth) {
  const int last = static_cast<int>(spectrum.rms.size()) - 1;
  double power = 0.0;
  for (int j = std::max(1, k - halfWidth); j <= std::min(last, k + halfWidth); ++j) {
    power += spectrum.rms[static_cast<size_t>(j)] * spectrum.rms[static_cast<size_t>(j)];
  }
  return power / spectrum.noiseBandwidth;
}

}  // namespace

const char* WindowName(SpectrumWindow window) { return RowOf(window).name; }
const char* WindowTitle(SpectrumWindow window) { return RowOf(window).title; }
int WindowHalfWidth(SpectrumWindow window) { return RowOf(window).halfWidth; }

std::optional<SpectrumWindow> WindowNamed(const std::string& name) {
  for (const WindowRow& row : WindowRows()) {
    if (name == row.name) return row.window;
  }
  return std::nullopt;
}

std::vector<double> WindowWeights(SpectrumWindow window, int n) {
  const std::vector<double>& terms = RowOf(window).terms;
  std::vector<double> weights(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double x = 2.0 * std::numbers::pi * i / n;
    double w = 0.0;
    for (size_t t = 0; t < terms.size(); ++t) w += (t % 2 == 0 ? 1.0 : -1.0) * terms[t] * std::cos(x * static_cast<double>(t));
    weights[static_cast<size_t>(i)] = w;
  }
  return weights;
}

LineSpectrum ComputeLineSpectrum(std::span<const float> points, double sampleRate, SpectrumWindow window,
                                 bool zeroOrderHold) {
  LineSpectrum spectrum;
  const int n = static_cast<int>(points.size());
  if (n < 2 || !(sampleRate > 0.0)) return spectrum;
  thread_local FftBuffers buffers;
  buffers.Fit(n);
  const fftw_plan plan = PlanFor(n, buffers);

  double weightSum = n;
  double squareSum = n;
  if (window == SpectrumWindow::Rectangular) {
    for (int i = 0; i < n; ++i) buffers.in[i] = points[static_cast<size_t>(i)];
  } else {
    // The weights of the last window and length asked for, kept.
    thread_local std::pair<SpectrumWindow, int> kept{SpectrumWindow::Rectangular, 0};
    thread_local std::vector<double> weights;
    if (kept != std::make_pair(window, n)) {
      weights = WindowWeights(window, n);
      kept = {window, n};
    }
    weightSum = squareSum = 0.0;
    for (int i = 0; i < n; ++i) {
      const double w = weights[static_cast<size_t>(i)];
      buffers.in[i] = w * points[static_cast<size_t>(i)];
      weightSum += w;
      squareSum += w * w;
    }
  }
  fftw_execute_dft_r2c(plan, buffers.in, buffers.out);

  spectrum.lineSpacing = sampleRate / n;
  spectrum.window = window;
  spectrum.noiseBandwidth = n * squareSum / (weightSum * weightSum);
  const int last = n / 2;
  spectrum.rms.resize(static_cast<size_t>(last) + 1);
  for (int k = 0; k <= last; ++k) {
    const double re = buffers.out[k][0];
    const double im = buffers.out[k][1];
    const double magnitude = std::sqrt(re * re + im * im) / weightSum;
    // A line between DC and n/2 has its twin at n-k: together a sine of
    // amplitude 2|X|, RMS sqrt(2)|X|. DC and the line at n/2 stand alone.
    const bool single = k == 0 || (n % 2 == 0 && k == last);
    double rms = single ? magnitude : std::numbers::sqrt2 * magnitude;
    if (zeroOrderHold) rms *= HoldEnvelope(k, n);
    spectrum.rms[static_cast<size_t>(k)] = rms;
  }
  return spectrum;
}

SpectrumReadouts ReadSpectrum(const LineSpectrum& spectrum) {
  SpectrumReadouts out;
  const int last = static_cast<int>(spectrum.rms.size()) - 1;
  if (last < 1) return out;
  const auto& rms = spectrum.rms;
  out.dcVolts = rms[0];
  const int half = WindowHalfWidth(spectrum.window);
  // DC's own lobe is not a tone of the signal: the lines next to it that
  // fall away from it, as far as the window spreads a line.
  int firstLine = 1;
  while (firstLine <= std::min(half, last - 1) &&
         rms[static_cast<size_t>(firstLine)] < rms[static_cast<size_t>(firstLine) - 1]) {
    ++firstLine;
  }
  int strongest = firstLine;
  for (int k = firstLine; k <= last; ++k) {
    if (rms[static_cast<size_t>(k)] > rms[static_cast<size_t>(strongest)]) strongest = k;
  }
  if (!(rms[static_cast<size_t>(strongest)] > 0.0)) return out;
  out.valid = true;
  out.fundamentalLine = strongest;
  out.fundamentalHz = strongest * spectrum.lineSpacing;
  // The tones stand `strongest` lines apart: a lobe reaches at most half
  // way to the next, so no line counts for two.
  const int lobe = std::min(half, (strongest - 1) / 2);
  const double fundamentalPower = TonePower(spectrum, strongest, lobe);
  out.fundamentalDbv = Dbv(std::sqrt(fundamentalPower));

  // Lines that belong to a tone: DC's lobe, the fundamental's, the harmonics'.
  std::vector<bool> tone(static_cast<size_t>(last) + 1, false);
  auto markLobe = [&](int k) {
    for (int j = std::max(0, k - lobe); j <= std::min(last, k + lobe); ++j) tone[static_cast<size_t>(j)] = true;
  };
  for (int j = 0; j < firstLine; ++j) tone[static_cast<size_t>(j)] = true;
  markLobe(strongest);
  double harmonicPower = 0.0;
  for (int h = 2; h <= 10 && static_cast<long>(h) * strongest <= last; ++h) {
    const int k = h * strongest;
    const double power = TonePower(spectrum, k, lobe);
    out.harmonicLines.push_back(k);
    out.harmonicDbv.push_back(Dbv(std::sqrt(power)));
    harmonicPower += power;
    markLobe(k);
  }
  out.harmonicCount = static_cast<int>(out.harmonicLines.size());
  out.thdRatio = std::sqrt(harmonicPower / fundamentalPower);
  out.thdDb = Dbv(out.thdRatio);

  // The strongest spur: any line outside the fundamental's lobe and DC's.
  double spur = 0.0;
  for (int k = firstLine; k <= last; ++k) {
    if (std::abs(k - strongest) <= lobe) continue;
    if (rms[static_cast<size_t>(k)] > spur) {
      spur = rms[static_cast<size_t>(k)];
      out.spurLine = k;
    }
  }
  out.sfdrDb = out.fundamentalDbv - Dbv(spur);

  // The median of the levels is the level of the median line.
  std::vector<double> rest;
  rest.reserve(static_cast<size_t>(last));
  for (int k = 1; k <= last; ++k) {
    if (!tone[static_cast<size_t>(k)]) rest.push_back(rms[static_cast<size_t>(k)]);
  }
  if (!rest.empty()) {
    const auto middle = rest.begin() + static_cast<long>(rest.size() / 2);
    std::nth_element(rest.begin(), middle, rest.end());
    out.noiseFloorDbv = Dbv(*middle);
  }
  return out;
}
