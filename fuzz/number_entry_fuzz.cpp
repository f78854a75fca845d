// Feeds arbitrary texts to the number-entry checks and conversions, with
// bounds taken from the first four bytes: an accepted value always lies
// within its bounds, and no text gives a NaN.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/number_entry.h"
#include "fuzz/fuzz_toolkit.h"

namespace {

// Answers the first prompt with the text, every later one with Esc.
class OnceToolkit : public FuzzToolkit {
 public:
  bool PromptText(int, int, const std::string&, std::string& buffer, int maxLength) override {
    if (answered) return false;
    answered = true;
    buffer = text.substr(0, static_cast<std::size_t>(maxLength));
    return true;
  }
  std::string text;
  bool answered = false;
};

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

  FuzzToolkit toolkit;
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
  OnceToolkit once;
  once.text = text;
  const std::int16_t entered = EnterInteger(once, "fuzz", lower, upper);
  if (entered != 0 && (entered < lower || entered > upper)) __builtin_trap();
  once.answered = false;
  const float enteredReal = EnterReal(once, "fuzz", lowerReal, upperReal);
  if (enteredReal != 0.0f && (!(enteredReal >= lowerReal) || !(enteredReal <= upperReal))) __builtin_trap();
  return 0;
}
