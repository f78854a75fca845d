#include "model/waveform.h"

#include <cstring>
#include <utility>

namespace {

struct Extremes {
  float lowest;
  float highest;
};

// The lowest and the highest of n >= 1 points. Four running extremes side by
// side in one vector, each over every fourth point, then the lowest and
// highest of the four. A NaN never replaces a running extreme, so the
// result is that of one scan in order (the sign of a zero is lost to
// ClampNearZero afterwards). Kept out of line on a 64-byte boundary, so
// its loop sits the same way in every build (its speed swung by half with
// where the linker happened to place it).
__attribute__((noinline, aligned(64))) Extremes ExtremesOf(const float* points, int n) {
  using Lanes = float __attribute__((vector_size(4 * sizeof(float))));
  constexpr int kLanes = 4;
  Lanes lanesLo;
  for (int k = 0; k < kLanes; ++k) lanesLo[k] = points[0];
  Lanes lanesHi = lanesLo;
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    Lanes p;
    std::memcpy(&p, points + i, sizeof p);
    lanesLo = p < lanesLo ? p : lanesLo;
    lanesHi = p > lanesHi ? p : lanesHi;
  }
  float lo = points[0];
  float hi = lo;
  for (int k = 0; k < kLanes; ++k) {
    lo = lanesLo[k] < lo ? lanesLo[k] : lo;
    hi = lanesHi[k] > hi ? lanesHi[k] : hi;
  }
  for (; i < n; ++i) {
    lo = points[i] < lo ? points[i] : lo;
    hi = points[i] > hi ? points[i] : hi;
  }
  return {lo, hi};
}

}  // namespace

float ClampNearZero(float value) {
  const double v = value;
  return (v > -NearZeroVolts && v < NearZeroVolts) ? 0.0f : value;
}

void WaveformContent::SetPoints(std::vector<float> points, NominalAmplitude amplitude) {
  points_ = std::move(points);
  Refresh(amplitude);
}

void WaveformContent::Resize(int count) {
  points_.resize(static_cast<std::size_t>(count), 0.0f);
  RefreshExtremes();
}

void WaveformContent::RefreshExtremes() {
  if (points_.empty()) {
    minVolts_ = 0.0f;
    maxVolts_ = 0.0f;
    return;
  }
  const Extremes extremes = ExtremesOf(points_.data(), static_cast<int>(points_.size()));
  minVolts_ = ClampNearZero(extremes.lowest);
  maxVolts_ = ClampNearZero(extremes.highest);
  isDc_ = minVolts_ == maxVolts_;
  if (!isDc_) return;
  // A constant waveform: its extremes run from 0 V to its level, so the plot
  // gets a span for any level outside the near-zero band.
  if (minVolts_ < 0.0f) {
    maxVolts_ = 0.0f;
  } else if (minVolts_ > 0.0f) {
    minVolts_ = 0.0f;
  }
}

void WaveformContent::Refresh(NominalAmplitude amplitude) {
  RefreshExtremes();
  if (points_.empty() || isDc_) {
    amplitudeVpp_ = 0.0f;
  } else if (amplitude == NominalAmplitude::Measured) {
    amplitudeVpp_ = MeasuredAmplitude();
  }
}
