#include "platform/control_text.h"

#include <algorithm>

namespace {

// The length of the valid UTF-8 sequence of two to four bytes that starts
// text, and its code point; 0 when none starts there (overlong forms and
// surrogates are not valid), codePoint then unchanged.
std::size_t Utf8Sequence(std::string_view text, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = value << 6 | (byte(i) & 0x3F);
  }
  codePoint = value;
  return length;
}

}  // namespace

std::string EscapeControls(std::string_view text, LineFeeds lineFeeds) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  const auto hex = [&](char c) {
    const auto byte = static_cast<unsigned char>(c);
    escaped += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
  };
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // A character of several bytes is kept whole or escaped whole; a byte
      // that starts none is escaped alone.
      char32_t codePoint = 0;
      const std::size_t length = std::max<std::size_t>(Utf8Sequence(text.substr(i), codePoint), 1);
      const std::string_view bytes = text.substr(i, length);
      if (codePoint > 0x9F) {
        escaped += bytes;
      } else {
        for (const char part : bytes) hex(part);
      }
      i += length;
      continue;
    }
    ++i;
    if ((c >= 32 && c != 127) || (c == '\n' && lineFeeds == LineFeeds::Keep)) {
      escaped.push_back(c);
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else {
      hex(c);
    }
  }
  return escaped;
}
