#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Noise that a seed repeats on any machine: xoshiro256** seeded through
// splitmix64, uniform doubles from its top 53 bits, and Gaussian values by
// the Box-Muller transform written out here (each pair of uniforms gives a
// cosine and a sine value, used in that order), so no library's own
// distribution decides the values.

enum class NoiseKind { Gaussian, Uniform };

class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint64_t seed);
  std::uint64_t Next();
  // Uniform in [0, 1).
  double NextUniform();
  // Gaussian of mean 0 and standard deviation 1.
  double NextGaussian();

 private:
  std::uint64_t state_[4];
  double spare_ = 0.0;
  bool hasSpare_ = false;
};

// count values of noise of the kind with the given RMS (the standard
// deviation of the Gaussian; a uniform noise lies in +-rms * sqrt(3)).
std::vector<double> MakeNoise(NoiseKind kind, double rms, std::uint64_t seed, int count);

// The points with the noise added.
std::vector<float> AddNoise(std::span<const float> points, NoiseKind kind, double rms, std::uint64_t seed);
