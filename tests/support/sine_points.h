#pragma once

#include <cmath>
#include <numbers>
#include <vector>

// n points of a sine of the given periods over the record (point n would be
// point 0 again), amplitude and starting phase, as 4-byte floats.
inline std::vector<float> SinePoints(int n, double periods, double amplitude, double phase = 0.0) {
  std::vector<float> points(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    points[static_cast<size_t>(i)] =
        static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * periods * i / n + phase));
  }
  return points;
}
