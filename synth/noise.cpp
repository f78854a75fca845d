#include "synth/noise.h"

#include <cmath>
#include <numbers>

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

NoiseGenerator::NoiseGenerator(std::uint64_t seed) {
  for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

std::uint64_t NoiseGenerator::Next() {
  const std::uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

double NoiseGenerator::NextUniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double NoiseGenerator::NextGaussian() {
  if (hasSpare_) {
    hasSpare_ = false;
    return spare_;
  }
  const double u1 = 1.0 - NextUniform();  // (0, 1]: the logarithm stays finite
  const double u2 = NextUniform();
  const double radius = std::sqrt(-2.0 * std::log(u1));
  const double angle = 2.0 * std::numbers::pi * u2;
  spare_ = radius * std::sin(angle);
  hasSpare_ = true;
  return radius * std::cos(angle);
}

std::vector<double> MakeNoise(NoiseKind kind, double rms, std::uint64_t seed, int count) {
  NoiseGenerator generator(seed);
  std::vector<double> noise(static_cast<std::size_t>(count));
  const double halfWidth = rms * std::sqrt(3.0);
  for (double& value : noise) {
    value = kind == NoiseKind::Gaussian ? rms * generator.NextGaussian()
                                        : halfWidth * (2.0 * generator.NextUniform() - 1.0);
  }
  return noise;
}

std::vector<float> AddNoise(std::span<const float> points, NoiseKind kind, double rms, std::uint64_t seed) {
  const std::vector<double> noise = MakeNoise(kind, rms, seed, static_cast<int>(points.size()));
  std::vector<float> out(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) out[i] = static_cast<float>(points[i] + noise[i]);
  return out;
}
