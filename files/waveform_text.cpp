#include "files/waveform_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>

#include "core/number_entry.h"
#include "core/text_format.h"
#include "link/trigger_form.h"
#include "model/waveform.h"

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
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

// Sign, digits with at most one decimal point, optional exponent.
bool IsDecimalWord(std::string_view word) {
  size_t i = 0;
  if (i < word.size() && IsSign(word[i])) ++i;
  size_t digits = SkipDigits(word, i);
  if (i < word.size() && word[i] == '.') {
    ++i;
    digits += SkipDigits(word, i);
  }
  if (digits == 0) return false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && IsSign(word[i])) ++i;
    if (SkipDigits(word, i) == 0) return false;
  }
  return i == word.size();
}

// The C locale, so a decimal point is a point whatever the user's settings.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

}  // namespace

std::string_view NumberReader::NextWord() {
  while (position_ < text_.size() && IsWhiteSpace(text_[position_])) ++position_;
  const size_t start = position_;
  while (position_ < text_.size() && !IsWhiteSpace(text_[position_])) ++position_;
  return text_.substr(start, position_ - start);
}

std::optional<std::int64_t> NumberReader::NextInteger() {
  const std::string_view word = NextWord();
  if (!IsIntegerWord(word)) return std::nullopt;
  return ConvertIntegerText(std::string(word));
}

std::optional<std::string> NumberReader::NextDecimalWord() {
  const std::string_view word = NextWord();
  if (!IsDecimalWord(word)) return std::nullopt;
  return std::string(word);
}

std::optional<float> NumberReader::NextFloat() {
  const std::optional<std::string> word = NextDecimalWord();
  if (!word) return std::nullopt;
  return strtof_l(word->c_str(), nullptr, CLocale());
}

std::optional<double> NumberReader::NextDouble() {
  const std::optional<std::string> word = NextDecimalWord();
  if (!word) return std::nullopt;
  return strtod_l(word->c_str(), nullptr, CLocale());
}

SettingsFault CheckLoadedSettings(float amplitudeVpp, float sampleRate, std::int64_t triggerSource,
                                  double triggerRate) {
  if (amplitudeVpp > 10.0f) return SettingsFault::VppTooHigh;
  if (!(sampleRate >= 0.001f && sampleRate <= 40000000.0f)) return SettingsFault::SampleRate;
  if (triggerSource < TriggerLine || triggerSource > TriggerNone) return SettingsFault::TriggerSource;
  if (!(triggerRate >= 0.001 && triggerRate <= 10000.0)) return SettingsFault::TriggerRate;
  return SettingsFault::None;
}

bool PointCountValid(std::int64_t count) { return count >= MinPoints && count <= MaxPoints; }

bool VoltageValid(float volts) { return volts >= -5.0f && volts <= 5.0f; }

std::string TriggerRateText(double rate) {
  std::string text = Format("%5.3lf", rate);
  for (int decimals = 2; decimals >= 0 && text.size() > static_cast<size_t>(TriggerRateTextLength); --decimals) {
    text = Format("%.*f", decimals, rate);
  }
  return text;
}

std::string RateReadText(double rate) {
  if (std::fabs(rate) < 1e9) return Format("Value Read=%lf", rate);
  return Format("Value Read=%.6e", rate);
}

std::string FormatHeader(const Waveform& waveform, int count) {
  return Format("%d\r\n%7.4f\r\n%d\r\n%7.4f\r\n", count, static_cast<double>(waveform.sampleRate),
                waveform.triggerSource, waveform.triggerRate);
}

std::string FormatPoint(float volts) { return Format("%7.4f\r\n", static_cast<double>(volts)); }
