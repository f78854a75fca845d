#include "core/number_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// The two digits of every number below 100 side by side, so that one
// lookup writes two digits.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes the `count` decimal digits of value, which has no more than that,
// leading zeros included, to the `count` characters before end. Up to nine
// digits the value fits 32 bits, where a division is a cheap multiply.
void DigitsBefore(char* end, std::uint32_t value, int count) {
  for (; count >= 2; count -= 2) {
    const std::uint32_t rest = value / 100;
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (value - rest * 100)], 2);
    value = rest;
  }
  if (count > 0) end[-1] = static_cast<char>('0' + value);
}

void DigitsBefore(char* end, std::uint64_t value, int count) {
  constexpr std::uint64_t kEightDigits = 100000000;
  for (; count > 9; count -= 8, end -= 8, value /= kEightDigits) {
    DigitsBefore(end, static_cast<std::uint32_t>(value % kEightDigits), 8);
  }
  DigitsBefore(end, static_cast<std::uint32_t>(value), count);
}

// How many decimal digits value has; one for zero.
int DigitCount(std::uint64_t value) {
  int count = 1;
  for (; value >= 10; value /= 10) ++count;
  return count;
}

// Blanks before a text of `length` characters that make it width long. The
// room of kMaxFixedWidth is filled with blanks, in a few stores rather than
// a call, and the text then written over those past its own.
char* PadTo(char* at, std::size_t length, std::size_t width) {
  static constexpr auto kBlanks = [] {
    std::array<char, kMaxFixedWidth> blanks{};
    blanks.fill(' ');
    return blanks;
  }();
  if (length >= width) return at;
  std::memcpy(at, kBlanks.data(), kBlanks.size());
  return at + (width - length);
}

// Writes the `count` decimal digits of units, leading zeros included, from
// at; returns how many of them are left without the trailing zeros (one at
// least).
[[gnu::always_inline]] inline int PutSignificantDigits(char* at, std::uint64_t units, int count) {
  DigitsBefore(at + count, units, count);
  while (count > 1 && at[count - 1] == '0') --count;
  return count;
}

// printf's %g layout of the value d1.d2...dcount x 10^exponent whose digits
// are those of units, trailing zeros dropped. Inlined, so that where the
// count and precision are constants its loops unroll.
[[gnu::always_inline]] inline char* PutGeneralLayout(char* at, bool negative, std::uint64_t units, int count,
                                                     int exponent, int precision) {
  if (negative) *at++ = '-';
  if (exponent < -4 || exponent >= precision) {
    // The digits one place on, then the first moved before the point.
    count = PutSignificantDigits(at + 1, units, count);
    at[0] = at[1];
    at[1] = '.';
    at += count > 1 ? count + 1 : 1;
    *at++ = 'e';
    *at++ = exponent < 0 ? '-' : '+';
    // At least two digits; a double's exponent has three at most.
    const int size = exponent < 0 ? -exponent : exponent;
    if (size >= 100) *at++ = static_cast<char>('0' + size / 100);
    std::memcpy(at, &kDigitPairs[static_cast<std::size_t>(2 * (size % 100))], 2);
    return at + 2;
  }
  if (exponent < 0) {
    // "0." and up to three zeros after it, then the digits.
    std::memcpy(at, "0.000", 5);
    at += 1 - exponent;
    return at + PutSignificantDigits(at, units, count);
  }
  // The digits one place on, then those before the point moved back, and
  // zeros where an integer has fewer digits than places.
  count = PutSignificantDigits(at + 1, units, count);
  const int whole = exponent + 1;
  for (int i = 0; i < whole; ++i) at[i] = i < count ? at[i + 1] : '0';
  if (count <= whole) return at + whole;
  at[whole] = '.';
  return at + 1 + count;
}

// The quick %g: the value scaled to Precision digits before the point by
// one exact power of ten and rounded; nullptr, writing nothing, where that
// cannot be trusted (a power of ten beyond the exact ones, a product too
// near a half).
template <int Precision>
char* PutQuickGeneral(char* at, double value) {
  constexpr int precision = Precision;
  if (value == 0.0 || !std::isfinite(value)) return nullptr;
  const double magnitude = std::fabs(value);
  // The decimal exponent from the binary one: floor(log10(magnitude)) or
  // one less. The binary one is read from the bits: as ilogb for a normal
  // value, and far below any usable scale for a subnormal one, as ilogb's.
  // floor(binaryExponent * log10(2)) in integers: 78913 / 2^18 is log10(2)
  // near enough for every exponent a double has.
  const auto binaryExponent = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
  int exponent = (binaryExponent * 78913) >> 18;
  int scale = precision - 1 - exponent;
  if (scale < 1 || scale > 22) return nullptr;
  double scaled = magnitude * kPowersOfTen[scale];
  if (scaled >= kPowersOfTen[precision]) {
    --scale;
    scaled = magnitude * kPowersOfTen[scale];
    ++exponent;
  }
  // Positive and below 1e9: the conversion truncates as floor would.
  auto units = static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled));
  const double fraction = scaled - static_cast<double>(units);
  if (std::fabs(fraction - 0.5) < kTieMargin) return nullptr;
  if (fraction > 0.5) ++units;
  if (units == static_cast<std::uint32_t>(kPowersOfTen[precision])) {
    units /= 10;
    ++exponent;
  }
  return PutGeneralLayout(at, std::signbit(value), units, precision, exponent, precision);
}

// Values too large for their units to be exact in a double, through
// std::to_chars. Out of line, so that its buffer does not weigh on every
// number's call.
[[gnu::noinline]] char* PutLargeFixed(char* at, float value, int decimals, std::size_t width) {
  char text[kMaxFixedWidth];
  const char* const end =
      std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, decimals).ptr;
  const auto length = static_cast<std::size_t>(end - text);
  at = PadTo(at, length, width);
  std::memcpy(at, text, length);
  return at + length;
}

// The text of a fixed value: blanks up to width, the sign, wholeDigits
// digits of whole, and after a point `decimals` digits of fraction.
[[gnu::always_inline]] inline char* PutFixedText(char* at, bool negative, std::uint64_t whole, int wholeDigits,
                                                 std::uint32_t fraction, int decimals, std::size_t width) {
  const std::size_t length =
      (negative ? 1 : 0) + static_cast<std::size_t>(wholeDigits) + (decimals > 0 ? decimals + 1 : 0);
  at = PadTo(at, length, width);
  if (negative) *at++ = '-';
  at += wholeDigits;
  DigitsBefore(at, whole, wholeDigits);
  if (decimals > 0) {
    *at = '.';
    at += 1 + decimals;
    DigitsBefore(at, fraction, decimals);
  }
  return at;
}

// The text of a value of more than one digit before the point. Out of line,
// so that the usual value's writer stays small.
[[gnu::noinline]] char* PutLongFixed(char* at, bool negative, std::uint64_t whole, std::uint32_t fraction,
                                     int decimals, std::size_t width) {
  return PutFixedText(at, negative, whole, DigitCount(whole), fraction, decimals, width);
}

// The %g the quick one cannot be trusted with. Out of line, so that its
// buffer does not weigh on every number's call.
[[gnu::noinline]] char* PutSlowGeneral(char* at, double value, int precision) {
  // The shortest digits, in the form d.ddde±XX, are printf's when there are
  // no more than precision of them.
  char shortest[32];
  const char* const end =
      std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific).ptr;
  const char* digit = shortest;
  const bool negative = *digit == '-';
  if (negative) ++digit;
  std::uint64_t units = 0;
  int count = 0;
  for (; digit < end && *digit != 'e' && count <= precision; ++digit) {
    if (*digit == '.') continue;
    units = units * 10 + static_cast<std::uint64_t>(*digit - '0');
    ++count;
  }
  // A subnormal value's digits lie further from it than printf's rounding
  // allows for.
  const bool subnormal = value != 0.0 && std::fabs(value) < std::numeric_limits<double>::min();
  if (digit == end || *digit != 'e' || subnormal || count > precision) {
    return std::to_chars(at, at + kMaxGeneralLength, value, std::chars_format::general, precision).ptr;
  }
  // The exponent after the 'e', its sign written always.
  int exponent = 0;
  std::from_chars(digit + (digit[1] == '+' ? 2 : 1), end, exponent);
  return PutGeneralLayout(at, negative, units, count, exponent, precision);
}

template <int... Decimals>
constexpr auto FixedWriters(std::integer_sequence<int, Decimals...>) {
  return std::array<char* (*)(char*, float, std::size_t), sizeof...(Decimals)>{&PutFixed<Decimals>...};
}
constexpr auto kFixedWriters = FixedWriters(std::make_integer_sequence<int, kMostFixedDecimals + 1>());

template <int... Precision>
constexpr auto GeneralWriters(std::integer_sequence<int, Precision...>) {
  return std::array<char* (*)(char*, double), sizeof...(Precision)>{&PutGeneral<Precision + 1>...};
}
// For precisions 1 .. kMostGeneralDigits, at index precision - 1.
constexpr auto kGeneralWriters = GeneralWriters(std::make_integer_sequence<int, kMostGeneralDigits>());

}  // namespace

// The decimals are a template argument, so each division by a power of ten
// is a multiply.
template <int Decimals>
char* PutFixed(char* at, float value, std::size_t width) {
  constexpr double kUnitsPerOne = kPowersOfTen[Decimals];
  const double scaled = static_cast<double>(value) * kUnitsPerOne;
  if (!(std::fabs(scaled) < kExactIntegers)) [[unlikely]] {
    return PutLargeFixed(at, value, Decimals, width);
  }
  // The product is exact, so is its fraction: a half rounds to even.
  const double magnitude = std::fabs(scaled);
  // Below 2^53, so a signed conversion does.
  auto units = static_cast<std::uint64_t>(static_cast<std::int64_t>(magnitude));
  const double fraction = magnitude - static_cast<double>(units);
  if (fraction > 0.5 || (fraction == 0.5 && (units & 1) != 0)) ++units;
  constexpr auto kUnits = static_cast<std::uint64_t>(kUnitsPerOne);
  const std::uint64_t whole = units / kUnits;
  const auto decimals = static_cast<std::uint32_t>(units % kUnits);
  // printf keeps the sign of a value that rounds to zero ("-0.0000").
  const bool negative = std::signbit(value);
  if (whole >= 10) [[unlikely]] {
    return PutLongFixed(at, negative, whole, decimals, Decimals, width);
  }
  return PutFixedText(at, negative, whole, 1, decimals, Decimals, width);
}

template <int Precision>
char* PutGeneral(char* at, double value) {
  if constexpr (Precision <= kQuickGeneralDigits) {
    if (char* const end = PutQuickGeneral<Precision>(at, value)) return end;
  }
  return PutSlowGeneral(at, value, Precision);
}

char* PutFixed(char* at, float value, int decimals, std::size_t width) {
  return kFixedWriters[static_cast<std::size_t>(decimals)](at, value, width);
}

void AppendFixed(std::string& out, float value, int decimals, std::size_t width) {
  char text[kMaxFixedWidth];
  out.append(text, static_cast<std::size_t>(PutFixed(text, value, decimals, width) - text));
}

char* PutGeneral(char* at, double value, int precision) {
  return kGeneralWriters[static_cast<std::size_t>(precision - 1)](at, value);
}

void AppendGeneral(std::string& out, double value, int precision) {
  char text[kMaxGeneralLength];
  out.append(text, static_cast<std::size_t>(PutGeneral(text, value, precision) - text));
}

// Every form the header offers, for the callers in other files.
template char* PutFixed<0>(char* at, float value, std::size_t width);
template char* PutFixed<1>(char* at, float value, std::size_t width);
template char* PutFixed<2>(char* at, float value, std::size_t width);
template char* PutFixed<3>(char* at, float value, std::size_t width);
template char* PutFixed<4>(char* at, float value, std::size_t width);
template char* PutFixed<5>(char* at, float value, std::size_t width);
template char* PutFixed<6>(char* at, float value, std::size_t width);
template char* PutFixed<7>(char* at, float value, std::size_t width);
template char* PutFixed<8>(char* at, float value, std::size_t width);
template char* PutGeneral<1>(char* at, double value);
template char* PutGeneral<2>(char* at, double value);
template char* PutGeneral<3>(char* at, double value);
template char* PutGeneral<4>(char* at, double value);
template char* PutGeneral<5>(char* at, double value);
template char* PutGeneral<6>(char* at, double value);
template char* PutGeneral<7>(char* at, double value);
template char* PutGeneral<8>(char* at, double value);
template char* PutGeneral<9>(char* at, double value);
template char* PutGeneral<10>(char* at, double value);
template char* PutGeneral<11>(char* at, double value);
template char* PutGeneral<12>(char* at, double value);
template char* PutGeneral<13>(char* at, double value);
template char* PutGeneral<14>(char* at, double value);
template char* PutGeneral<15>(char* at, double value);
