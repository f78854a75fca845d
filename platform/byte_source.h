#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

// Bytes read in turn, from an open file, a stream or a text held in memory.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // What one read gave: count bytes (0 at the end), or the reason it failed.
  struct Result {
    std::size_t count = 0;
    std::string failure;
  };
  virtual Result Read(char* buffer, std::size_t size) = 0;
};

// A source opened by path: the source, or nothing and the reason.
struct OpenedSource {
  std::unique_ptr<ByteSource> source;
  std::string failure;
};

// The bytes of a text held in memory.
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  Result Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, text_.size() - position_);
    std::copy_n(text_.data() + position_, count, buffer);
    position_ += count;
    return {count, {}};
  }

 private:
  std::string text_;
  std::size_t position_ = 0;
};

// The bytes of an open file descriptor; closeAtEnd: the source closes it
// when it is destroyed.
std::unique_ptr<ByteSource> DescriptorSource(int fd, bool closeAtEnd);
