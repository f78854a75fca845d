#include "files/waveform_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "core/number_entry.h"
#include "core/number_text.h"
#include "core/text_block.h"
#include "core/text_format.h"
#include "model/waveform.h"

namespace {

// How much one read of the source asks for: a few pages, used again for
// every read, as a run's new pages cost more than its reads.
constexpr std::size_t kReadSize = 16 * 1024;

// Blank, tab, line feed, vertical tab, form feed, carriage return: a table,
// as the reader asks for every byte of the file.
constexpr std::array<bool, 256> kWhiteSpace = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) table[c] = true;
  return table;
}();
bool IsWhiteSpace(char c) { return kWhiteSpace[static_cast<unsigned char>(c)]; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// Skips a run of digits from i; returns how many there were.
size_t SkipDigits(std::string_view word, size_t& i) {
  const size_t start = i;
  while (i < word.size() && IsDigit(word[i])) ++i;
  return i - start;
}

bool IsIntegerWord(std::string_view word) {
  size_t i = 0;
  if (i < word.size() && IsSign(word[i])) ++i;
  return SkipDigits(word, i) > 0 && i == word.size();
}

// For a decimal word whose value lies beyond a type's range: true when it is
// too large, false when too small. The place of its first significant digit,
// moved by the exponent, tells the two apart.
bool AboveOne(std::string_view word) {
  size_t i = IsSign(word[0]) ? 1 : 0;
  long place = 0;
  bool significant = false;
  for (; i < word.size() && IsDigit(word[i]); ++i) {
    significant = significant || word[i] != '0';
    if (significant) ++place;
  }
  if (i < word.size() && word[i] == '.') {
    for (++i; i < word.size() && IsDigit(word[i]) && !significant; ++i) {
      significant = word[i] != '0';
      if (!significant) --place;
    }
    while (i < word.size() && IsDigit(word[i])) ++i;
  }
  long exponent = 0;
  if (i < word.size()) {
    ++i;  // the 'e'
    const bool negative = word[i] == '-';
    if (IsSign(word[i])) ++i;
    for (; i < word.size(); ++i) exponent = std::min(exponent * 10 + (word[i] - '0'), 1'000'000L);
    if (negative) exponent = -exponent;
  }
  return place + exponent > 0;
}

// A decimal word: an optional sign, digits with at most one decimal point,
// an optional exponent. from_chars reads that grammar, and infinities and
// NaNs besides, which the first character after the sign rules out.
template <typename Real>
bool DecimalValue(std::string_view word, Real& value) {
  const char* first = word.data();
  const char* const last = first + word.size();
  const bool plus = first != last && *first == '+';
  if (plus) ++first;  // from_chars takes a minus sign only
  const char* const start = !plus && first != last && *first == '-' ? first + 1 : first;
  if (start == last || !(IsDigit(*start) || *start == '.')) return false;
  const std::from_chars_result result = std::from_chars(first, last, value);
  if (result.ptr != last) return false;
  if (result.ec == std::errc::result_out_of_range) {
    value = AboveOne(word) ? std::numeric_limits<Real>::infinity() : Real(0);
    if (word[0] == '-') value = -value;
  } else if (result.ec != std::errc()) {
    return false;
  }
  return true;
}

// Exact powers of ten as floats, for the decimals of a short decimal.
constexpr float kFloatPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
// The most digits of a short decimal: as an integer they stay below 2^24,
// exact in a float.
constexpr int kShortDecimalDigits = 7;

// The four characters at `at` as a number, when all four are digits. On a
// little-endian machine they are taken as one 32-bit word: a byte is a
// digit when its high half is 3 and adding 6 keeps it so; then pairs of
// digits are combined, and the two pairs.
bool ReadFourDigits(const char* at, std::uint32_t& value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if (((word & 0xF0F0F0F0u) | (((word + 0x06060606u) & 0xF0F0F0F0u) >> 4)) != 0x33333333u) return false;
    word -= 0x30303030u;
    word = (word * 10 + (word >> 8)) & 0x00FF00FFu;
    value = (word * 100 + (word >> 16)) & 0xFFFFu;
    return true;
  } else {
    std::uint32_t number = 0;
    for (int i = 0; i < 4; ++i) {
      if (!IsDigit(at[i])) return false;
      number = number * 10 + static_cast<std::uint32_t>(at[i] - '0');
    }
    value = number;
    return true;
  }
}

// Reads a short decimal word from at: an optional sign, at most
// kShortDecimalDigits digits with at most one decimal point among them, no
// exponent, ended by white space before last. Its digits as an integer and
// the power of ten of its decimals are exact floats, so their quotient is
// the value rounded once, as from_chars rounds it. Returns the end of the
// word; nullptr, leaving value, for any other word, which DecimalValue then
// reads.
const char* ReadShortDecimal(const char* at, const char* last, float& value) {
  const bool negative = at < last && *at == '-';
  if (at < last && IsSign(*at)) ++at;
  // The digits as one integer; one that overflows has too many digits
  // anyway.
  std::uint32_t units = 0;
  const char* const wholeStart = at;
  for (; at < last && IsDigit(*at); ++at) units = units * 10 + static_cast<std::uint32_t>(*at - '0');
  const auto wholeDigits = at - wholeStart;
  std::ptrdiff_t decimals = 0;
  if (at < last && *at == '.') {
    const char* const fractionStart = ++at;
    // The four decimals the program writes at once, then any others.
    std::uint32_t four = 0;
    if (last - at >= 4 && ReadFourDigits(at, four)) {
      units = units * 10000 + four;
      at += 4;
    }
    for (; at < last && IsDigit(*at); ++at) units = units * 10 + static_cast<std::uint32_t>(*at - '0');
    decimals = at - fractionStart;
  }
  const auto digits = wholeDigits + decimals;
  if (at == last || !IsWhiteSpace(*at) || digits == 0 || digits > kShortDecimalDigits) return nullptr;
  const float magnitude = static_cast<float>(units) / kFloatPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return at;
}

// How many characters ReadPointLine looks at.
constexpr std::ptrdiff_t kPointLineLength = 10;

// Reads a point as the program writes it below 10 V, when one starts at
// `at`: the line end before it, a blank or a minus, a digit, the point and
// four decimals, and white space after them; false for anything else. Its
// value is read as ReadShortDecimal reads it.
bool ReadPointLine(const char* at, float& value) {
  std::uint32_t decimals = 0;
  if (at[0] != '\r' || at[1] != '\n' || (at[2] != ' ' && at[2] != '-') || !IsDigit(at[3]) || at[4] != '.' ||
      !ReadFourDigits(at + 5, decimals) || !IsWhiteSpace(at[9])) {
    return false;
  }
  const float magnitude = static_cast<float>(static_cast<std::uint32_t>(at[3] - '0') * 10000 + decimals) / 1e4f;
  value = at[2] == '-' ? -magnitude : magnitude;
  return true;
}

// Appends value as printf's "%*.4f" prints it in the C locale.
void AppendPaddedFixed(std::string& out, double value, size_t width) {
  // Wide enough for the largest double in fixed notation.
  char text[400];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  const size_t length = static_cast<size_t>(result.ptr - text);
  if (length < width) out.append(width - length, ' ');
  out.append(text, length);
}

void AppendPaddedFixed(std::string& out, float value, size_t width) { AppendFixed(out, value, 4, width); }

void AppendInteger(std::string& out, int value) {
  char text[16];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
  out.append(text, static_cast<size_t>(result.ptr - text));
}

}  // namespace

NumberReader::NumberReader(ByteSource& source) : source_(source), buffer_(kReadSize + MaxWordLength + 1) {}

bool NumberReader::ReadMore() {
  if (atEnd_ || !failure_.empty()) return false;
  const ByteSource::Result read = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
  if (!read.failure.empty()) {
    failure_ = read.failure;
    return false;
  }
  end_ += read.count;
  atEnd_ = read.count == 0;
  return !atEnd_;
}

std::optional<std::string_view> NumberReader::NextWord() {
  // The usual case: the next word lies whole within what was read.
  const char* const data = buffer_.data();
  const char* const end = data + end_;
  const char* first = data + begin_;
  while (first < end && IsWhiteSpace(*first)) ++first;
  const char* const limit = std::min(end, first + MaxWordLength + 1);
  const char* last = first;
  while (last < limit && !IsWhiteSpace(*last)) ++last;
  if (last < limit) {
    begin_ = static_cast<size_t>(last - data);
    return std::string_view(first, static_cast<size_t>(last - first));
  }
  if (limit < end) return std::nullopt;  // longer than any number
  begin_ = static_cast<size_t>(first - data);
  for (;;) {
    while (begin_ < end_ && IsWhiteSpace(buffer_[begin_])) ++begin_;
    if (begin_ < end_) break;
    begin_ = end_ = 0;
    if (!ReadMore()) return std::nullopt;
  }
  size_t i = begin_;
  for (;;) {
    while (i < end_ && !IsWhiteSpace(buffer_[i])) ++i;
    if (i - begin_ > MaxWordLength) return std::nullopt;
    if (i < end_) break;
    // The word runs to the end of what was read: keep it at the start of
    // the buffer and read on after it.
    std::memmove(buffer_.data(), buffer_.data() + begin_, i - begin_);
    end_ = i - begin_;
    i = end_;
    begin_ = 0;
    if (!ReadMore()) {
      if (!failure_.empty()) return std::nullopt;
      break;
    }
  }
  const std::string_view word(buffer_.data() + begin_, i - begin_);
  begin_ = i;
  return word;
}

std::optional<std::int64_t> NumberReader::NextInteger() {
  const std::optional<std::string_view> word = NextWord();
  if (!word || !IsIntegerWord(*word)) return std::nullopt;
  return ConvertIntegerText(std::string(*word));
}

std::size_t NumberReader::NextShortFloats(std::span<float> out) {
  const char* const data = buffer_.data();
  const char* const end = data + end_;
  const char* at = data + begin_;
  std::size_t count = 0;
  for (; count < out.size(); ++count) {
    // The point as the program writes it at once; then the line end it
    // writes, and any other white space, before any other short decimal.
    if (end - at >= kPointLineLength && ReadPointLine(at, out[count])) {
      at += kPointLineLength - 1;
      continue;
    }
    if (end - at >= 2 && at[0] == '\r' && at[1] == '\n') at += 2;
    while (at < end && IsWhiteSpace(*at)) ++at;
    const char* const last = ReadShortDecimal(at, end, out[count]);
    if (last == nullptr) break;
    at = last;
  }
  begin_ = static_cast<size_t>(at - data);
  return count;
}

std::optional<float> NumberReader::NextFloat() {
  float value = 0.0f;
  if (NextShortFloats({&value, 1}) == 1) return value;
  const std::optional<std::string_view> word = NextWord();
  if (!word || !DecimalValue(*word, value)) return std::nullopt;
  return value;
}

std::optional<double> NumberReader::NextDouble() {
  const std::optional<std::string_view> word = NextWord();
  double value = 0.0;
  if (!word || !DecimalValue(*word, value)) return std::nullopt;
  return value;
}

SettingsFault CheckLoadedSettings(float amplitudeVpp, float sampleRate, std::int64_t triggerSource,
                                  double triggerRate) {
  if (amplitudeVpp > MaxFileSpan) return SettingsFault::VppTooHigh;
  if (!(sampleRate >= static_cast<float>(LowestSampleRate) && sampleRate <= static_cast<float>(HighestSampleRate))) {
    return SettingsFault::SampleRate;
  }
  if (triggerSource < TriggerLine || triggerSource > TriggerNone) return SettingsFault::TriggerSource;
  if (!(triggerRate >= LowestTriggerRate && triggerRate <= HighestTriggerRate)) return SettingsFault::TriggerRate;
  return SettingsFault::None;
}

bool PointCountValid(std::int64_t count) { return count >= MinPoints && count <= MaxPoints; }

std::string RateReadValue(double rate) {
  if (std::fabs(rate) < 1e9) return Format("%lf", rate);
  return Format("%.6e", rate);
}

void AppendHeader(std::string& out, const Waveform& waveform, int count) {
  AppendInteger(out, count);
  out += "\r\n";
  AppendPaddedFixed(out, waveform.sampleRate, 7);
  out += "\r\n";
  AppendInteger(out, waveform.triggerSource);
  out += "\r\n";
  AppendPaddedFixed(out, waveform.triggerRate, 7);
  out += "\r\n";
}

void AppendPoints(std::string& out, std::span<const float> points) {
  TextBlock<kMaxFixedWidth + 2> lines(out);
  for (const float volts : points) {
    char* at = PutFixed<4>(lines.Room(), volts, 7);
    *at++ = '\r';
    *at++ = '\n';
    lines.Wrote(at);
  }
  lines.Flush();
}

std::string FormatHeader(const Waveform& waveform, int count) {
  std::string text;
  AppendHeader(text, waveform, count);
  return text;
}

std::string FormatPoint(float volts) {
  std::string text;
  AppendPoints(text, {&volts, 1});
  return text;
}
