#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Noise that a seed repeats on any machine: xoshiro256** seeded through
// splitmix64, uniform doubles from its top 53 bits, and Gaussian values by
// Marsaglia and Tsang's ziggurat (128 layers, as Doornik lays it out)
// written out in noise.cpp, so no library's own distribution decides the
// values; only its rare wedge and tail steps call exp and log.

enum class NoiseKind { Gaussian, Uniform };

class NoiseGenerator {
 public:
  explicit NoiseGenerator(std::uint64_t seed);
  // xoshiro256**.
  std::uint64_t Next() {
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
  // Uniform in [0, 1).
  double NextUniform() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  // Gaussian of mean 0 and standard deviation 1.
  double NextGaussian();

 private:
  static std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::uint64_t state_[4];
};

// count values of noise of the kind with the given RMS (the standard
// deviation of the Gaussian; a uniform noise lies in +-rms * sqrt(3)).
std::vector<double> MakeNoise(NoiseKind kind, double rms, std::uint64_t seed, int count);

// The points with the noise added.
std::vector<float> AddNoise(std::span<const float> points, NoiseKind kind, double rms, std::uint64_t seed);
