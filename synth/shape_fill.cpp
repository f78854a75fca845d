#include "synth/shape_fill.h"

#include <algorithm>
#include <cmath>

namespace {

// The running quantities of the square, saw and triangle: whole points per
// period, the exact period length and the step of the running position (1
// when the period count divides the point count, slightly less otherwise),
// all single precision as the shapes are defined with them.
struct PeriodGrid {
  int wholePoints;
  float length;
  float step;
};

PeriodGrid GridOf(int n, int periods) {
  const int whole = n / periods;
  const float length = static_cast<float>(static_cast<double>(n) / periods);
  const float step = static_cast<float>(static_cast<double>(whole) / length);
  return {whole, length, step};
}

// The index a real position falls on: truncated toward zero (callers add 0.5
// first to round).
int IndexAt(double position) { return static_cast<int>(position); }

// Writes a point only when the index lies inside the waveform: rounding can
// put the end of the last period at index N.
void Put(std::span<float> points, int index, float value) {
  if (index >= 0 && index < static_cast<int>(points.size())) points[index] = value;
}

// points[i] = value(i) for every point, with the progress told the point
// index before each point it asks to hear of (see ShapeProgress).
template <typename Value>
void FillEachPoint(std::span<float> points, const ShapeProgress& progress, Value value) {
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n;) {
    const int next = std::clamp(progress(i), i + 1, n);
    for (; i < next; ++i) points[i] = value(i);
  }
}

}  // namespace

void FillSine(std::span<float> points, int periods, const ShapeProgress& progress) {
  const int n = static_cast<int>(points.size());
  const double w = (static_cast<double>(periods) / (n - 1)) * 2.0 * ShapePi;
  FillEachPoint(points, progress, [w](int i) { return static_cast<float>(std::sin(i * w)); });
}

void FillSquare(std::span<float> points, int periods, float amplitudeVpp, const ShapeProgress& progress) {
  const int n = static_cast<int>(points.size());
  const PeriodGrid grid = GridOf(n, periods);
  const float low = static_cast<float>(-0.5 * amplitudeVpp);
  const float high = static_cast<float>(0.5 * amplitudeVpp);
  for (float t = 0.0f; t < n; t = t + grid.step) {
    const int j = IndexAt(t + 0.5);
    if (j < n) {
      if (t < grid.length) {
        points[j] = t < 0.5 * grid.length ? low : high;
      } else {
        // The point one period earlier; it lies before j, so inside the span.
        points[j] = points[IndexAt(static_cast<double>(t) - grid.length + 0.5)];
      }
    }
    progress(static_cast<int>(t));
  }
}

void FillSaw(std::span<float> points, int periods, const ShapeProgress& progress) {
  const int n = static_cast<int>(points.size());
  const PeriodGrid grid = GridOf(n, periods);
  for (int k = 0; k < periods; ++k) {
    const float start = static_cast<float>(static_cast<double>(k) * grid.length);
    for (float t = 0.0f; t < grid.length; t = t + grid.step) {
      Put(points, IndexAt(start + 0.5 + t), t);
      progress(static_cast<int>(static_cast<double>(k) * grid.wholePoints + t));
    }
  }
}

void FillTriangle(std::span<float> points, int periods, const ShapeProgress& progress) {
  const int n = static_cast<int>(points.size());
  const PeriodGrid grid = GridOf(n, periods);
  const float half = static_cast<float>((grid.length + 1.0) * 0.5);
  for (int k = 0; k < periods; ++k) {
    const float start = static_cast<float>(static_cast<double>(k) * grid.length);
    float u = 0.0f;
    for (float t = 0.0f; t < half; t = t + grid.step) {
      Put(points, IndexAt(start + 0.5 + t), t);
      // Mirrored about the middle of the period; at t = 0 this is the first
      // point of the next period, which lies past the end for the last one.
      Put(points, IndexAt(static_cast<double>(start) - t + 0.5 + grid.length), t);
      progress(static_cast<int>(u) + k * grid.wholePoints);
      u = static_cast<float>(u + 2.0 * grid.step);
    }
  }
}

void FillExponential(std::span<float> points, double b, const ShapeProgress& progress) {
  const int n = static_cast<int>(points.size());
  const double r = b / n;
  FillEachPoint(points, progress, [r](int i) { return static_cast<float>(std::exp(i * r)); });
}

void FillDampedSine(std::span<float> points, int periods, double b, const ShapeProgress& progress) {
  const int n = static_cast<int>(points.size());
  const double r = b / n;
  const double w = (static_cast<double>(periods) / n) * 2.0 * ShapePi;
  FillEachPoint(points, progress,
                [w, r](int i) { return static_cast<float>(std::sin(i * w) * std::exp(i * r)); });
}
