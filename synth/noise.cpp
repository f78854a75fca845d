#include "synth/noise.h"

#include <cmath>

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Marsaglia and Tsang's ziggurat of 128 layers as Doornik lays it out: the
// layers' right edges x[0] .. x[128] (x[0] the base layer's width with the
// tail, x[128] = 0) and the share of each layer below the curve.
constexpr int kLayers = 128;
constexpr double kTailStart = 3.442619855899;
constexpr double kLayerArea = 9.91256303526217e-3;

struct ZigguratTable {
  double x[kLayers + 1];
  double ratio[kLayers];
};

const ZigguratTable& Ziggurat() {
  static const ZigguratTable table = [] {
    ZigguratTable t{};
    double f = std::exp(-0.5 * kTailStart * kTailStart);
    t.x[0] = kLayerArea / f;
    t.x[1] = kTailStart;
    t.x[kLayers] = 0.0;
    for (int i = 2; i < kLayers; ++i) {
      t.x[i] = std::sqrt(-2.0 * std::log(kLayerArea / t.x[i - 1] + f));
      f = std::exp(-0.5 * t.x[i] * t.x[i]);
    }
    for (int i = 0; i < kLayers; ++i) t.ratio[i] = t.x[i + 1] / t.x[i];
    return t;
  }();
  return table;
}

// A value from the tail beyond kTailStart (Marsaglia's method).
double Tail(NoiseGenerator& generator, bool negative) {
  double x = 0.0, y = 0.0;
  do {
    x = std::log(1.0 - generator.NextUniform()) / kTailStart;
    y = std::log(1.0 - generator.NextUniform());
  } while (-2.0 * y < x * x);
  return negative ? x - kTailStart : kTailStart - x;
}

}  // namespace

NoiseGenerator::NoiseGenerator(std::uint64_t seed) {
  for (std::uint64_t& word : state_) word = SplitMix64(seed);
}

double NoiseGenerator::NextGaussian() {
  const ZigguratTable& table = Ziggurat();
  for (;;) {
    // One draw gives both the layer (its low 7 bits) and the position in
    // it (its top 53 bits).
    const std::uint64_t bits = Next();
    const double u = 2.0 * (static_cast<double>(bits >> 11) * 0x1.0p-53) - 1.0;
    const int i = static_cast<int>(bits & (kLayers - 1));
    if (std::abs(u) < table.ratio[i]) return u * table.x[i];
    if (i == 0) return Tail(*this, u < 0.0);
    const double x = u * table.x[i];
    const double f0 = std::exp(-0.5 * (table.x[i] * table.x[i] - x * x));
    const double f1 = std::exp(-0.5 * (table.x[i + 1] * table.x[i + 1] - x * x));
    if (f1 + (f0 - f1) * NextUniform() < 1.0) return x;
  }
}

std::vector<double> MakeNoise(NoiseKind kind, double rms, std::uint64_t seed, int count) {
  NoiseGenerator generator(seed);
  std::vector<double> noise(static_cast<std::size_t>(count));
  const double halfWidth = rms * std::sqrt(3.0);
  if (kind == NoiseKind::Uniform) {
    for (double& value : noise) value = halfWidth * (2.0 * generator.NextUniform() - 1.0);
    return noise;
  }
  for (double& value : noise) value = rms * generator.NextGaussian();
  return noise;
}

std::vector<float> AddNoise(std::span<const float> points, NoiseKind kind, double rms, std::uint64_t seed) {
  const std::vector<double> noise = MakeNoise(kind, rms, seed, static_cast<int>(points.size()));
  std::vector<float> out(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) out[i] = static_cast<float>(points[i] + noise[i]);
  return out;
}
