#pragma once

#include <string>

// printf-style formatting into a string of any length. Numbers use a point
// as the decimal separator whatever the user's locale (the program keeps the
// C locale for numbers).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
