/*
 * Finds the character to underline, trying the exact case before either case: 'S' in "Use Sine"
 * gives 4, not 1.
 */
#include "platform/menu.h"

#include <cctype>

int HotKeyPosition(const std::string& text, char hotKey) {
  const size_t exact = text.find(hotKey);
  if (exact != std::string::npos) return static_cast<int>(exact);
  const int lower = std::tolower(static_cast<unsigned char>(hotKey));
  for (size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) == lower) return static_cast<int>(i);
  }
  return -1;
}
