#pragma once

#include <cstddef>
#include <string>

// Builds a long text from many short pieces: each is written into a block
// on the stack, which is appended to the text whenever it fills and at
// Flush, so the text grows a block at a time and no piece costs an append
// of its own.
template <std::size_t LongestPiece>
class TextBlock {
 public:
  explicit TextBlock(std::string& out) : out_(out) {}
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // Where the next piece, of at most LongestPiece characters, is written;
  // Wrote takes the end of what was written there.
  char* Room() {
    if (at_ > block_ + sizeof block_ - LongestPiece) Flush();
    return at_;
  }
  void Wrote(char* end) { at_ = end; }
  // Appends what the block holds to the text: after the last piece.
  void Flush() {
    out_.append(block_, static_cast<std::size_t>(at_ - block_));
    at_ = block_;
  }

 private:
  std::string& out_;
  char block_[4096];
  char* at_ = block_;
};
