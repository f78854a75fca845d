#pragma once

#include <cstddef>
#include <string>

// The serial dialect's reply rule, byte by byte: white space is dropped; a
// line feed ends the reply once it holds a character (line feeds before any
// do not); at most SerialReplyLimit characters are kept, the rest of a
// longer line is read and dropped.
inline constexpr std::size_t SerialReplyLimit = 79;

class SerialReplyFilter {
 public:
  // Takes one byte; true when it ended the reply.
  bool Take(char byte);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  bool any_ = false;
};
