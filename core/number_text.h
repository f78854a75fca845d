#pragma once

#include <cstddef>
#include <string>

// Numbers written exactly as printf writes them in the C locale, at a
// fraction of its cost (no format string to parse, no allocation per
// number): for files of thousands of lines. The Put functions write to a
// buffer with room for what they may write and return the end of the text;
// the Append functions append the same text to a string.

// As "%.*f" with 0 .. 8 decimals. A float times 10^decimals is exact in a
// double, so rounding it to an integer rounds as printf does (half to even);
// values too large for that go through std::to_chars. Blanks before it
// make it width (at most kMaxFixedWidth) characters long, as "%*.*f" does.
// No float's text is longer than kMaxFixedWidth either.
constexpr std::size_t kMaxFixedWidth = 64;
constexpr int kMostFixedDecimals = 8;
char* PutFixed(char* at, float value, int decimals, std::size_t width = 0);
// The same with the decimals fixed where it is called, for loops of one kind
// of number (no choice made per number); for 0 .. kMostFixedDecimals.
template <int Decimals>
char* PutFixed(char* at, float value, std::size_t width = 0);
void AppendFixed(std::string& out, float value, int decimals, std::size_t width = 0);

// As "%.*g" with precision 1 .. 15, at most kMaxGeneralLength characters.
// Up to 9 digits the value is scaled by an exact power of ten and rounded
// once, the product's error (below 1.2e-7) kept clear of a half; else from
// the shortest digits that read back as the value when there are no more
// than precision of them (a double's error is then far below the last
// digit, so printf's rounding gives those digits); else through
// std::to_chars.
constexpr std::size_t kMaxGeneralLength = 32;
constexpr int kMostGeneralDigits = 15;
char* PutGeneral(char* at, double value, int precision);
// The same with the precision fixed where it is called; for 1 ..
// kMostGeneralDigits.
template <int Precision>
char* PutGeneral(char* at, double value);
void AppendGeneral(std::string& out, double value, int precision);
