#include "link/line_io.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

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
                     std::string& text, std::string_view skipFirst) {
  text.clear();
  // One limit for the whole reply: a peer that keeps sending other bytes
  // does not keep the reader waiting.
  const std::int64_t start = clock.Seconds();
  char byte = 0;
  for (;;) {
    const long n = line.Read(&byte, 1, kPollMilliseconds);
    if (n < 0) return LineResult::Failed;
    if (n == 1 && byte == end) return LineResult::Done;
    const bool skipped = n == 1 && text.empty() && skipFirst.find(byte) != std::string_view::npos;
    if (n == 1 && !skipped && text.size() < maxLength) text.push_back(byte);
    if (clock.Seconds() - start > limitSeconds) return LineResult::TimedOut;
  }
}

LineResult DrainWithin(SerialDevice& line, Os& clock, long keep, int limitSeconds) {
  long last = line.Unsent();
  std::int64_t start = clock.Seconds();
  while (last > keep) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
    const long unsent = line.Unsent();
    if (unsent < 0) return LineResult::Failed;
    if (unsent < last) start = clock.Seconds();
    if (unsent > keep && clock.Seconds() - start > limitSeconds) return LineResult::TimedOut;
    last = unsent;
  }
  return last < 0 ? LineResult::Failed : LineResult::Done;
}
