#include "link/dac_scaling.h"

#include <cmath>
#include <limits>

std::int16_t DacCode(float point, float minVolts, float range) {
  const double y = (static_cast<double>(point) - minVolts) / range * 4096.0 - 2048.5;
  const double truncated = std::trunc(y);
  constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
  if (truncated < kLowest) return std::numeric_limits<std::int16_t>::min();
  if (truncated > kHighest) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(truncated);
}

std::uint16_t DacChecksum(const std::int16_t* codes, int count) {
  std::uint16_t sum = 0;
  for (int i = 0; i < count; ++i) sum = static_cast<std::uint16_t>(sum + static_cast<std::uint16_t>(codes[i]));
  return sum;
}

float DownloadOffset(float amplitudeVpp, float minVolts) {
  return static_cast<float>(static_cast<double>(amplitudeVpp) * 0.5 + minVolts);
}

std::string BlockBytes(const std::int16_t* words, int count) {
  std::string bytes;
  bytes.reserve(2 * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const auto word = static_cast<std::uint16_t>(words[i]);
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
  }
  return bytes;
}

std::string BlockPadding(std::string_view block, std::size_t sent) {
  if (block.size() < 2 || sent >= block.size()) return "";
  std::string padded(block.substr(0, sent));
  padded.resize(block.size(), '\0');
  const std::size_t checksumAt = block.size() - 2;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(padded[i]); };
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < checksumAt; i += 2) {
    sum = static_cast<std::uint16_t>(sum + (byte(i) | byte(i + 1) << 8));
  }
  const auto wrong = static_cast<std::uint16_t>(sum + 1);
  if (sent <= checksumAt) padded[checksumAt] = static_cast<char>(wrong & 0xFF);
  padded[checksumAt + 1] = static_cast<char>(sent <= checksumAt ? wrong >> 8 : (sum >> 8) + 1);
  return padded.substr(sent);
}
