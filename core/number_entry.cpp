#include "core/number_entry.h"

#include <charconv>

#include "core/text_catalogue.h"
#include "platform/toolkit.h"

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

}  // namespace

bool IntegerCharactersValid(const std::string& text) {
  for (char c : text) {
    if (!IsDigit(c) && !IsWhiteSpace(c) && !IsSign(c)) return false;
  }
  return true;
}

bool RealCharactersValid(const std::string& text) {
  for (char c : text) {
    if (!IsDigit(c) && !IsWhiteSpace(c) && !IsSign(c) && c != '.') return false;
  }
  return true;
}

std::int64_t ConvertIntegerText(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && IsSign(text[i])) negative = text[i++] == '-';
  constexpr std::int64_t kSaturation = 1'000'000'000'000LL;
  std::int64_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (value < kSaturation) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

double ConvertRealText(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && IsSign(text[i])) negative = text[i++] == '-';
  const size_t start = i;
  bool point = false;
  bool digits = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return 0.0;
  double value = 0.0;
  std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::fixed);
  return negative ? -value : value;
}

EntryCheck CheckIntegerText(Toolkit& toolkit, const std::string& text, std::int16_t lower,
                            std::int16_t upper, std::int16_t& value) {
  if (!IntegerCharactersValid(text)) {
    ShowBox(toolkit, BoxId::IntegersOnly);
    return EntryCheck::BadCharacters;
  }
  const std::int64_t number = ConvertIntegerText(text);
  if (number < lower || number > upper) {
    ShowBox(toolkit, BoxId::IntegerOutOfRange);
    return EntryCheck::OutOfRange;
  }
  value = static_cast<std::int16_t>(number);
  return EntryCheck::Accepted;
}

EntryCheck CheckRealText(Toolkit& toolkit, const std::string& text, double lower, double upper,
                         float& value) {
  if (!RealCharactersValid(text)) {
    ShowBox(toolkit, BoxId::IntegersOnly);
    return EntryCheck::BadCharacters;
  }
  const double number = ConvertRealText(text);
  // The lower bound is compared at full precision, the upper one after the
  // value has been rounded to single precision.
  const float rounded = static_cast<float>(number);
  if (number < lower || rounded > static_cast<float>(upper)) {
    ShowBox(toolkit, BoxId::RealOutOfRange);
    return EntryCheck::OutOfRange;
  }
  value = rounded;
  return EntryCheck::Accepted;
}

std::optional<std::int16_t> AskInteger(Toolkit& toolkit, const Prompt& prompt, std::int16_t lower,
                                       std::int16_t upper, const std::string& initial) {
  std::string entry = initial;
  for (;;) {
    if (!toolkit.PromptText(prompt.id, -1, -1, prompt.text, entry, EntryTextLength)) return std::nullopt;
    if (entry.size() > EntryTextLength) entry.resize(EntryTextLength);
    std::int16_t value = 0;
    if (CheckIntegerText(toolkit, entry, lower, upper, value) == EntryCheck::Accepted) return value;
  }
}

std::int16_t EnterInteger(Toolkit& toolkit, const Prompt& prompt, std::int16_t lower,
                          std::int16_t upper, const std::string& initial) {
  return AskInteger(toolkit, prompt, lower, upper, initial).value_or(0);
}

float EnterReal(Toolkit& toolkit, const Prompt& prompt, double lower, double upper) {
  std::string entry;
  for (;;) {
    if (!toolkit.PromptText(prompt.id, -1, -1, prompt.text, entry, EntryTextLength)) return 0.0f;
    if (entry.size() > EntryTextLength) entry.resize(EntryTextLength);
    float value = 0.0f;
    if (CheckRealText(toolkit, entry, lower, upper, value) == EntryCheck::Accepted) return value;
  }
}
