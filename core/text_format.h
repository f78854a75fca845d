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

// The text with every control byte (below 32, and 127) written as an escape
// that shows it, \t \n \r or \xNN, so a reply from the generator printed
// on a terminal cannot move the cursor or change the terminal's state.
// Other bytes are kept as they are.
std::string EscapeControlBytes(std::string_view text);
