#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Waveform;

// Reads the numbers of a waveform file in turn. Numbers are words between
// white space (blanks, tabs, line ends alike); a word must be a whole number
// of the kind asked for, else the read fails. Decimal notation only, with an
// optional sign, decimal point and exponent; the value does not depend on the
// locale.
class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : text_(text) {}

  // An integer word; values far beyond 16 bits saturate, so no value read
  // wraps into the valid range.
  std::optional<std::int64_t> NextInteger();
  // A decimal word, rounded once to the precision asked for; a value beyond
  // the type's range becomes an infinity.
  std::optional<float> NextFloat();
  std::optional<double> NextDouble();

 private:
  // The next word when it is a decimal number; nothing at the end of the
  // text or for any other word.
  std::optional<std::string> NextDecimalWord();
  std::string_view NextWord();

  std::string_view text_;
  size_t position_ = 0;
};

// The checks of a waveform file after its points, in the order they are made.
enum class SettingsFault { None, VppTooHigh, SampleRate, TriggerSource, TriggerRate };
SettingsFault CheckLoadedSettings(float amplitudeVpp, float sampleRate, std::int64_t triggerSource,
                                  double triggerRate);

bool PointCountValid(std::int64_t count);
bool VoltageValid(float volts);

// The rate as the trigger form's 8-character rate entry shows it: three
// decimals, fewer where the text would not fit.
std::string TriggerRateText(double rate);
// The note that shows a refused trigger rate; fixed notation while that stays
// short, else an exponent.
std::string RateReadText(double rate);

// The header line of a waveform file for `count` points, and one point line.
// Lines end with carriage return and line feed.
std::string FormatHeader(const Waveform& waveform, int count);
std::string FormatPoint(float volts);
