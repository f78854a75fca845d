#include "synth/measurements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "synth/real_transform.h"


namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The time of the crossing of level between points i - 1 and i, in points.
double CrossingAt(std::span<const float> points, std::size_t i, double level) {
  const double before = points[i - 1];
  const double after = points[i];
  return static_cast<double>(i - 1) + (level - before) / (after - before);
}

// The time, in points, of the first pass from `from` to `to` (a rise when
// from < to): from the last crossing of `from` to the first crossing of `to`
// after it, with no return across `from` in between. NaN when there is none.
double FirstEdge(std::span<const float> points, double from, double to) {
  const bool rising = from < to;
  auto beyond = [rising](double value, double level) { return rising ? value >= level : value <= level; };
  double start = kNone;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double before = points[i - 1];
    const double after = points[i];
    if (!beyond(before, from) && beyond(after, from)) start = CrossingAt(points, i, from);
    if (!beyond(after, from)) start = kNone;
    if (!std::isnan(start) && !beyond(before, to) && beyond(after, to)) return CrossingAt(points, i, to) - start;
  }
  return kNone;
}

// The strongest line k >= 1 of the points' DFT as the record repeats; 0
// when every line above DC is zero.
int StrongestLine(std::span<const float> points) {
  const int n = static_cast<int>(points.size());
  if (n < 2) return 0;
  RealTransform& transform = RealTransform::OfLength(n);
  std::copy(points.begin(), points.end(), transform.Values().begin());
  transform.Forward();
  const std::span<const std::complex<double>> lines = transform.Lines();
  int strongest = 0;
  double largest = 0.0;
  for (int k = 1; k <= n / 2; ++k) {
    const double power = std::norm(lines[k]);
    if (power > largest * (1.0 + 1e-9)) {
      largest = power;
      strongest = k;
    }
  }
  return strongest;
}

}  // namespace

Measurements Measure(std::span<const float> points, double sampleRate) {
  Measurements measured;
  const std::size_t n = points.size();
  measured.count = static_cast<int>(n);
  if (n == 0) return measured;
  const auto [low, high] = std::minmax_element(points.begin(), points.end());
  measured.minimum = *low;
  measured.maximum = *high;
  measured.peakToPeak = measured.maximum - measured.minimum;
  double sum = 0.0;
  double squares = 0.0;
  for (const float p : points) {
    sum += p;
    squares += static_cast<double>(p) * p;
  }
  measured.mean = sum / static_cast<double>(n);
  measured.rms = std::sqrt(squares / static_cast<double>(n));
  double deviations = 0.0;
  for (const float p : points) deviations += (p - measured.mean) * (p - measured.mean);
  measured.acRms = std::sqrt(deviations / static_cast<double>(n));
  const double peak = std::max(std::abs(measured.minimum), std::abs(measured.maximum));
  measured.crestFactor = measured.rms > 0.0 ? peak / measured.rms : kNone;
  measured.duration = static_cast<double>(n) / sampleRate;

  const int line = StrongestLine(points);
  measured.frequency = line > 0 ? line * sampleRate / static_cast<double>(n) : kNone;
  measured.period = line > 0 ? 1.0 / measured.frequency : kNone;

  if (measured.peakToPeak > 0.0) {
    const double tenth = measured.minimum + 0.1 * measured.peakToPeak;
    const double nineTenths = measured.minimum + 0.9 * measured.peakToPeak;
    measured.riseTime = FirstEdge(points, tenth, nineTenths) / sampleRate;
    measured.fallTime = FirstEdge(points, nineTenths, tenth) / sampleRate;
    const double middle = 0.5 * (measured.minimum + measured.maximum);
    const auto above = std::count_if(points.begin(), points.end(), [middle](float p) { return p > middle; });
    measured.dutyCycle = static_cast<double>(above) / static_cast<double>(n);
  } else {
    measured.riseTime = measured.fallTime = measured.dutyCycle = kNone;
  }
  return measured;
}
