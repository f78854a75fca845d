#include "core/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Below this an integer held in a double is exact, and converts exactly.
constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
// The most digits the quick %g takes: its integer of them stays below 1e9,
// where one rounded product is off by less than 1.2e-7.
constexpr int kQuickGeneralDigits = 9;
// How near to a half the quick %g's product may not come: nearer, the
// rounding could go either way, and std::to_chars decides.
constexpr double kTieMargin = 1e-6;

// Writes the decimal digits of value, at least minimumDigits of them
// (leading zeros), to end back to front; returns where they start.
char* DigitsBefore(char* end, std::uint64_t value, int minimumDigits) {
  do {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
    --minimumDigits;
  } while (value != 0 || minimumDigits > 0);
  return end;
}

void AppendDigits(std::string& out, std::uint64_t value, int minimumDigits) {
  char digits[24];
  char* const end = digits + sizeof digits;
  const char* first = DigitsBefore(end, value, minimumDigits);
  out.append(first, static_cast<std::size_t>(end - first));
}

// printf's %g layout of the significant digits d1 d2 ... (no trailing
// zeros) of a value d1.d2... x 10^exponent.
void AppendGeneralLayout(std::string& out, bool negative, const char* digits, int count, int exponent,
                         int precision) {
  char text[64];
  char* at = text;
  if (negative) *at++ = '-';
  if (exponent < -4 || exponent >= precision) {
    *at++ = digits[0];
    if (count > 1) {
      *at++ = '.';
      for (int i = 1; i < count; ++i) *at++ = digits[i];
    }
    *at++ = 'e';
    *at++ = exponent < 0 ? '-' : '+';
    out.append(text, static_cast<std::size_t>(at - text));
    AppendDigits(out, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), 2);
    return;
  }
  if (exponent < 0) {
    *at++ = '0';
    *at++ = '.';
    for (int i = 0; i < -exponent - 1; ++i) *at++ = '0';
    for (int i = 0; i < count; ++i) *at++ = digits[i];
  } else {
    for (int i = 0; i <= exponent; ++i) *at++ = i < count ? digits[i] : '0';
    if (count > exponent + 1) {
      *at++ = '.';
      for (int i = exponent + 1; i < count; ++i) *at++ = digits[i];
    }
  }
  out.append(text, static_cast<std::size_t>(at - text));
}

// The quick %g: the value scaled to `precision` digits before the point by
// one exact power of ten and rounded; false, appending nothing, where that
// cannot be trusted (too many digits, a power of ten beyond the exact ones,
// a product too near a half).
bool AppendQuickGeneral(std::string& out, double value, int precision) {
  if (precision > kQuickGeneralDigits || value == 0.0 || !std::isfinite(value)) return false;
  const double magnitude = std::fabs(value);
  // The decimal exponent from the binary one: floor(log10(magnitude)) or
  // one less.
  int exponent = static_cast<int>(std::floor(std::ilogb(magnitude) * 0.30102999566398120));
  int scale = precision - 1 - exponent;
  if (scale < 1 || scale > 22) return false;
  double scaled = magnitude * kPowersOfTen[scale];
  if (scaled >= kPowersOfTen[precision]) {
    --scale;
    scaled = magnitude * kPowersOfTen[scale];
    ++exponent;
  }
  // Positive and below 1e9: the conversion truncates as floor would.
  auto units = static_cast<std::uint64_t>(scaled);
  const double fraction = scaled - static_cast<double>(units);
  if (std::fabs(fraction - 0.5) < kTieMargin) return false;
  if (fraction > 0.5) ++units;
  if (units == static_cast<std::uint64_t>(kPowersOfTen[precision])) {
    units /= 10;
    ++exponent;
  }
  char digits[24];
  char* const end = digits + sizeof digits;
  const char* first = DigitsBefore(end, units, 1);
  int count = static_cast<int>(end - first);
  while (count > 1 && first[count - 1] == '0') --count;
  AppendGeneralLayout(out, std::signbit(value), first, count, exponent, precision);
  return true;
}

}  // namespace

namespace {

// value as "%.*f" writes it, back to front to end; returns where it starts,
// or nullptr when value times 10^Decimals is too large to be exact. The
// number of decimals is a constant, so each of its divisions is a multiply.
template <int Decimals>
char* FixedBefore(char* end, float value) {
  constexpr double kUnitsPerOne = kPowersOfTen[Decimals];
  const double scaled = static_cast<double>(value) * kUnitsPerOne;
  if (!(std::fabs(scaled) < kExactIntegers)) return nullptr;
  // The product is exact, so is its fraction: a half rounds to even.
  const double magnitude = std::fabs(scaled);
  auto units = static_cast<std::uint64_t>(magnitude);
  const double fraction = magnitude - static_cast<double>(units);
  if (fraction > 0.5 || (fraction == 0.5 && (units & 1) != 0)) ++units;
  char* first = end;
  if constexpr (Decimals > 0) {
    constexpr auto kUnits = static_cast<std::uint64_t>(kUnitsPerOne);
    std::uint64_t fractionDigits = units % kUnits;
    for (int i = 0; i < Decimals; ++i) {
      *--first = static_cast<char>('0' + fractionDigits % 10);
      fractionDigits /= 10;
    }
    *--first = '.';
    units /= kUnits;
  }
  first = DigitsBefore(first, units, 1);
  // printf keeps the sign of a value that rounds to zero ("-0.0000").
  if (std::signbit(value)) *--first = '-';
  return first;
}

template <int... Decimals>
constexpr auto FixedWriters(std::integer_sequence<int, Decimals...>) {
  return std::array<char* (*)(char*, float), sizeof...(Decimals)>{&FixedBefore<Decimals>...};
}
constexpr auto kFixedWriters = FixedWriters(std::make_integer_sequence<int, 9>());

}  // namespace

void AppendFixed(std::string& out, float value, int decimals, std::size_t width) {
  // The blanks go before the text in this buffer, so the text is appended
  // once: kMaxFixedWidth of them, and after them room for the largest float
  // in fixed notation.
  char text[2 * kMaxFixedWidth];
  char* const start = text + kMaxFixedWidth;
  char* last = text + sizeof text;
  char* first = kFixedWriters[static_cast<std::size_t>(decimals)](last, value);
  if (first == nullptr) {
    last = std::to_chars(start, last, static_cast<double>(value), std::chars_format::fixed, decimals).ptr;
    first = start;
  }
  while (static_cast<std::size_t>(last - first) < width) *--first = ' ';
  out.append(first, static_cast<std::size_t>(last - first));
}

void AppendGeneral(std::string& out, double value, int precision) {
  if (AppendQuickGeneral(out, value, precision)) return;
  // The shortest digits, in the form d.ddde±XX, are printf's when there are
  // no more than precision of them.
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
    const char* written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision).ptr;
    out.append(text, static_cast<std::size_t>(written - text));
    return;
  }
  // The exponent after the 'e', its sign written always.
  int exponent = 0;
  std::from_chars(at + (at[1] == '+' ? 2 : 1), end, exponent);
  AppendGeneralLayout(out, negative, digits, count, exponent, precision);
}
