#include "link/line_io.h"

#include <algorithm>
#include <cstdint>

#include "platform/os.h"
#include "platform/serial_device.h"

namespace {

// How long one look at the line may wait before the clock is read again.
constexpr int kPollMilliseconds = 20;
// Bytes handed to the device at once.
constexpr std::size_t kChunk = 256;

}  // namespace

LineResult WriteWithin(SerialDevice& line, Os& clock, std::string_view bytes, int limitSeconds,
                       const std::function<void(std::size_t written)>& progress) {
  std::size_t written = 0;
  std::int64_t start = clock.Seconds();
  while (written < bytes.size()) {
    const long n = line.Write(bytes.data() + written, std::min(kChunk, bytes.size() - written), kPollMilliseconds);
    if (n < 0) return LineResult::Failed;
    if (n > 0) {
      written += static_cast<std::size_t>(n);
      if (progress) progress(written);
      start = clock.Seconds();
    } else if (clock.Seconds() - start > limitSeconds) {
      return LineResult::TimedOut;
    }
  }
  return LineResult::Done;
}

LineResult ReadUntil(SerialDevice& line, Os& clock, char end, int limitSeconds, std::size_t maxLength,
                     std::string& text) {
  text.clear();
  std::int64_t start = clock.Seconds();
  char byte = 0;
  for (;;) {
    const long n = line.Read(&byte, 1, kPollMilliseconds);
    if (n < 0) return LineResult::Failed;
    if (n == 0) {
      if (clock.Seconds() - start > limitSeconds) return LineResult::TimedOut;
      continue;
    }
    if (byte == end) return LineResult::Done;
    if (text.size() < maxLength) text.push_back(byte);
    start = clock.Seconds();
  }
}
