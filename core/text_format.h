#pragma once

#include <string>
#include <string_view>

// printf-style formatting into a string of any length. Numbers use a point
// as the decimal separator whatever the user's locale (the program keeps the
// C locale for numbers).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text as it fits `columns` character cells: unchanged when it fits,
// otherwise its first columns - 1 characters and an ellipsis. A UTF-8
// sequence counts as one character and is never split.
std::string FitToColumns(const std::string& text, int columns);
