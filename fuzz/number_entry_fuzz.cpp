// Feeds arbitrary texts to the number-entry checks and conversions, with
// bounds taken from the first four bytes: an accepted value always lies
// within its bounds, and no text gives a NaN.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "core/number_entry.h"
#include "fuzz/fuzz_toolkit.h"

namespace {

// A user who types the text at the first prompt and presses Esc at every
// later one.
AnsweringToolkit TypesOnce(const std::string& text, bool& answered) {
  AnsweringToolkit toolkit;
  toolkit.answerPrompt = [&text, &answered](PromptId, const std::string&,
                                            const std::string&) -> std::optional<std::string> {
    if (answered) return std::nullopt;
    answered = true;
    return text;
  };
  return toolkit;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::int16_t a = 0;
  std::int16_t b = 0;
  std::memcpy(&a, data, 2);
  std::memcpy(&b, data + 2, 2);
  const std::int16_t lower = std::min(a, b);
  const std::int16_t upper = std::max(a, b);
  const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);

  AnsweringToolkit toolkit;
  std::int16_t integer = 0;
  if (CheckIntegerText(toolkit, text, lower, upper, integer) == EntryCheck::Accepted &&
      (integer < lower || integer > upper)) {
    __builtin_trap();
  }
  const float lowerReal = lower / 100.0f;
  const float upperReal = upper / 100.0f;
  float real = 0.0f;
  if (CheckRealText(toolkit, text, lowerReal, upperReal, real) == EntryCheck::Accepted &&
      (!(real >= lowerReal) || !(real <= upperReal))) {
    __builtin_trap();
  }
  if (std::isnan(ConvertRealText(text))) __builtin_trap();
  ConvertIntegerText(text);
  IntegerCharactersValid(text);
  RealCharactersValid(text);

  // The prompt loop: the text, then Esc (0) unless the text was accepted.
  bool answered = false;
  AnsweringToolkit once = TypesOnce(text, answered);
  const std::int16_t entered = EnterInteger(once, Prompt{PromptId::PointCount, "fuzz"}, lower, upper);
  if (entered != 0 && (entered < lower || entered > upper)) __builtin_trap();
  answered = false;
  const float enteredReal = EnterReal(once, Prompt{PromptId::Amplitude, "fuzz"}, lowerReal, upperReal);
  if (enteredReal != 0.0f && (!(enteredReal >= lowerReal) || !(enteredReal <= upperReal))) __builtin_trap();
  return 0;
}
