/*
 * Scales an integer by a fraction, a * b / d, rounding halves upward; a zero divisor gives 0.
 */
#include <cstdint>

#include "platform/toolkit.h"

int MulDivRound(int a, int b, int d) {
  if (d == 0) return 0;
  const std::int32_t product = static_cast<std::int32_t>(a) * static_cast<std::int32_t>(b);
  const std::int64_t twice = 2 * static_cast<std::int64_t>(product);
  // Half up: floor((2ab + d) / 2d) for a positive divisor.
  std::int64_t numerator = twice + d;
  std::int64_t denominator = 2 * static_cast<std::int64_t>(d);
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  std::int64_t quotient = numerator / denominator;
  // Division truncates toward zero, so negative inexact quotients step down: -5 * 1 / 3 gives -7 /
  // 6, truncated to -1, then -2.
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return static_cast<int>(quotient);
}
