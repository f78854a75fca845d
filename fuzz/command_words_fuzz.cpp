// Feeds arbitrary bytes to the word reader of the command-file transfer:
// every word is non-empty and free of white space, and the words are the
// text with its white space taken out, in order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/ascii_transfer.h"

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string joined;
  std::string expected;
  for (const std::string& word : CommandWords(text)) {
    if (word.empty()) __builtin_trap();
    for (char c : word) {
      if (IsWhiteSpace(c)) __builtin_trap();
    }
    joined += word;
  }
  for (char c : text) {
    if (!IsWhiteSpace(c)) expected.push_back(c);
  }
  if (joined != expected) __builtin_trap();
  return 0;
}
