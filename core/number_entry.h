#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/text_catalogue.h"

class Toolkit;

enum class EntryCheck { Accepted, BadCharacters, OutOfRange };

// Longest text the number prompts take.
inline constexpr int EntryTextLength = 8;

// Character checks: signs, digits and white space anywhere (and, for reals,
// decimal points anywhere); an empty text passes.
bool IntegerCharactersValid(const std::string& text);
bool RealCharactersValid(const std::string& text);

// Integer conversion: leading spaces and tabs skipped, one optional sign,
// then decimal digits up to the first other character; no digits give 0.
// Saturates far beyond the 16-bit range, so any text converts safely.
std::int64_t ConvertIntegerText(const std::string& text);
// Decimal conversion of the leading part: white space skipped, optional sign,
// digits with at most one decimal point; no digits give 0.0. No exponents.
double ConvertRealText(const std::string& text);

// Check, convert and range-check a typed text; show the refusal note in a
// centred box before returning BadCharacters or OutOfRange.
EntryCheck CheckIntegerText(Toolkit& toolkit, const std::string& text, std::int16_t lower,
                            std::int16_t upper, std::int16_t& value);
// Real bounds are the decimals the prompt states: the lower one is compared
// with the typed value at full precision, the upper one with the value
// rounded to single precision.
EntryCheck CheckRealText(Toolkit& toolkit, const std::string& text, double lower, double upper,
                         float& value);

// Ask until an acceptable value is typed; none when the user presses Esc.
// The entry starts with `initial`, which Enter accepts as typed.
std::optional<std::int16_t> AskInteger(Toolkit& toolkit, const Prompt& prompt, std::int16_t lower,
                                       std::int16_t upper, const std::string& initial = {});
// As AskInteger, with 0 (0.0) when the user presses Esc.
std::int16_t EnterInteger(Toolkit& toolkit, const Prompt& prompt, std::int16_t lower,
                          std::int16_t upper, const std::string& initial = {});
float EnterReal(Toolkit& toolkit, const Prompt& prompt, double lower, double upper);
