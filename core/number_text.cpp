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

void AppendDigits(std::string& out, std::uint64_t value, int minimumDigits) {
  char digits[24];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (int length = static_cast<int>(end - digits); length < minimumDigits; ++length) out.push_back('0');
  out.append(digits, end);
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
  const char* end = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
  const char* at = shortest;
  std::string digits;
  bool negative = false;
  if (*at == '-') {
    negative = true;
    ++at;
  }
  for (; at < end && *at != 'e'; ++at) {
    if (*at != '.') digits.push_back(*at);
  }
  // A subnormal value's digits lie further from it than printf's rounding
  // allows for.
  const bool subnormal = value != 0.0 && std::fabs(value) < std::numeric_limits<double>::min();
  if (at == end || subnormal || static_cast<int>(digits.size()) > precision) {
    char text[64];
    out.append(text, std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr);
    return;
  }
  // The exponent after the 'e', its sign written always.
  int exponent = 0;
  std::from_chars(at + (at[1] == '+' ? 2 : 1), end, exponent);
  const int count = static_cast<int>(digits.size());
  if (negative) out.push_back('-');
  if (exponent < -4 || exponent >= precision) {
    out.push_back(digits[0]);
    if (count > 1) {
      out.push_back('.');
      out.append(digits, 1, std::string::npos);
    }
    out.push_back('e');
    out.push_back(exponent < 0 ? '-' : '+');
    AppendDigits(out, static_cast<std::uint64_t>(std::abs(exponent)), 2);
  } else if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else if (count <= exponent + 1) {
    out += digits;
    out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
    out.push_back('.');
    out.append(digits, static_cast<std::size_t>(exponent + 1), std::string::npos);
  }
}
