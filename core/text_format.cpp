#include "core/text_format.h"

#include <cstdarg>
#include <cstdio>

std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list copy;
  va_copy(copy, arguments);
  // Most texts fit a line: written once into it; a longer one is written
  // again at its length.
  char line[256];
  const int length = std::vsnprintf(line, sizeof line, format, copy);
  va_end(copy);
  std::string text;
  if (length > 0 && static_cast<size_t>(length) < sizeof line) {
    text.assign(line, static_cast<size_t>(length));
  } else if (length > 0) {
    text.resize(static_cast<size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
  }
  va_end(arguments);
  return text;
}

std::string FitToColumns(const std::string& text, int columns) {
  if (columns <= 0) return "";
  const auto startsCharacter = [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; };
  // The byte where each kept character begins, up to one past the last.
  size_t cut = text.size();
  int characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!startsCharacter(text[i])) continue;
    if (characters == columns - 1) cut = i;
    if (++characters > columns) return text.substr(0, cut) + "\u2026";
  }
  return text;
}
