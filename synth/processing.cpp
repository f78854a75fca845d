#include "synth/processing.h"

#include <algorithm>
#include <cmath>

std::vector<float> RepeatPoints(std::span<const float> points, int times) {
  std::vector<float> out;
  out.reserve(points.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out.insert(out.end(), points.begin(), points.end());
  return out;
}

std::vector<float> InsertPoints(std::span<const float> points, std::span<const float> inserted, int at) {
  std::vector<float> out(points.begin(), points.begin() + at);
  out.insert(out.end(), inserted.begin(), inserted.end());
  out.insert(out.end(), points.begin() + at, points.end());
  return out;
}

std::vector<float> NormalisePoints(std::span<const float> points, float peak) {
  float largest = 0.0f;
  for (const float p : points) largest = std::max(largest, std::abs(p));
  std::vector<float> out(points.begin(), points.end());
  if (largest == 0.0f) return out;
  const double scale = static_cast<double>(peak) / largest;
  for (float& p : out) p = static_cast<float>(p * scale);
  return out;
}

std::vector<float> RemoveDcPoints(std::span<const float> points) {
  double sum = 0.0;
  for (const float p : points) sum += p;
  const double mean = points.empty() ? 0.0 : sum / static_cast<double>(points.size());
  std::vector<float> out(points.size());
  std::transform(points.begin(), points.end(), out.begin(), [mean](float p) { return static_cast<float>(p - mean); });
  return out;
}

std::vector<float> InvertPoints(std::span<const float> points) {
  std::vector<float> out(points.begin(), points.end());
  if (points.empty()) return out;
  const auto [low, high] = std::minmax_element(points.begin(), points.end());
  const double sum = static_cast<double>(*low) + *high;
  for (float& p : out) p = static_cast<float>(sum - p);
  return out;
}

std::optional<int> FirstPointBeyond(std::span<const float> points, float limit) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!(points[i] >= -limit && points[i] <= limit)) return static_cast<int>(i);
  }
  return std::nullopt;
}
