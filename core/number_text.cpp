#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
// Below this an integer held in a double is exact, and converts exactly.
constexpr double kExactIntegers = 9007199254740992.0;  // 2^53

// The decimal digits of value, at least minimumDigits of them (leading zeros).
void AppendDigits(std::string& out, std::uint64_t value, int minimumDigits) {
  char digits[24];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + value % 10);
    value /= 10;
    --minimumDigits;
  } while (value != 0 || minimumDigits > 0);
  out.append(first, digits + sizeof digits);
}

}  // namespace

void AppendFixed(std::string& out, float value, int decimals) {
  const double scaled = static_cast<double>(value) * kPowersOfTen[decimals];
  if (!(std::fabs(scaled) < kExactIntegers)) {
    char text[64];
    out.append(text, std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed,
                                   decimals)
                         .ptr);
    return;
  }
  // printf keeps the sign of a value that rounds to zero ("-0.0000").
  if (std::signbit(value)) out.push_back('-');
  const auto units = static_cast<std::uint64_t>(std::nearbyint(std::fabs(scaled)));
  const auto scale = static_cast<std::uint64_t>(kPowersOfTen[decimals]);
  AppendDigits(out, units / scale, 1);
  if (decimals == 0) return;
  out.push_back('.');
  AppendDigits(out, units % scale, decimals);
}

void AppendGeneral(std::string& out, double value, int precision) {
  // The shortest digits in the form d.ddde±XX.
  char shortest[32];
  const char* const end =
      std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
  const char* at = shortest;
  const bool negative = *at == '-';
  if (negative) ++at;
  char digits[24];
  int count = 0;
  for (; at < end && *at != 'e' && count < static_cast<int>(sizeof digits); ++at) {
    if (*at != '.') digits[count++] = *at;
  }
  // A subnormal value's digits lie further from it than printf's rounding
  // allows for.
  const bool subnormal = value != 0.0 && std::fabs(value) < std::numeric_limits<double>::min();
  if (at == end || *at != 'e' || subnormal || count > precision) {
    char text[64];
    out.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr);
    return;
  }
  // The exponent after the 'e', its sign written always.
  int exponent = 0;
  std::from_chars(at + (at[1] == '+' ? 2 : 1), end, exponent);
  if (negative) out.push_back('-');
  if (exponent < -4 || exponent >= precision) {
    out.push_back(digits[0]);
    if (count > 1) {
      out.push_back('.');
      out.append(digits + 1, digits + count);
    }
    out.push_back('e');
    out.push_back(exponent < 0 ? '-' : '+');
    AppendDigits(out, static_cast<std::uint64_t>(std::abs(exponent)), 2);
  } else if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits, digits + count);
  } else if (count <= exponent + 1) {
    out.append(digits, digits + count);
    out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    out.append(digits, digits + exponent + 1);
    out.push_back('.');
    out.append(digits + exponent + 1, digits + count);
  }
}
