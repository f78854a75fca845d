#include "link/serial_block.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>

#include "link/dac_scaling.h"
#include "platform/os.h"
#include "platform/serial_device.h"

namespace {

// How long one wait for the line may last before the clock is read again.
constexpr int kPollMilliseconds = 20;
// Bytes handed to the device at once.
constexpr std::size_t kChunk = 256;
// Bits a byte takes on the line: start, 8 data and 2 stop bits.
constexpr int kBitsPerByte = 11;

// About a quarter of a second of line time, and at least a chunk's worth.
std::size_t BytesAhead(int baud) {
  return std::max<std::size_t>(kChunk / 4, static_cast<std::size_t>(baud / kBitsPerByte / 4));
}

// Waits for the line to let about `unsent` more bytes through, at most one
// poll.
void WaitForLine(long unsent, int baud) {
  const long long micros = baud > 0 ? unsent * kBitsPerByte * 1'000'000LL / baud : kPollMilliseconds * 1000LL;
  std::this_thread::sleep_for(std::chrono::microseconds(std::clamp(micros, 200LL, kPollMilliseconds * 1000LL)));
}

}  // namespace

SerialBlockResult SendSerialBlock(SerialDevice& device, Os& os, int baud, int timeoutSeconds,
                                  std::string_view block, const BlockHooks& hooks) {
  const std::size_t ahead = BytesAhead(baud);
  // The bytes to send: the block, or once cancelled its first bytes and the
  // padding that ends it.
  std::string bytes(block);
  bool cancelling = false;
  std::size_t written = 0;
  std::size_t shown = 0;
  long lastUnsent = 0;
  std::int64_t lastMove = os.Seconds();
  const auto owed = [&] { return cancelling ? bytes.substr(written) : BlockPadding(block, written); };
  for (;;) {
    const long unsent = device.Unsent();
    if (unsent < 0) return {SerialBlockOutcome::LineFailed, owed()};
    const std::size_t gone = written - std::min<std::size_t>(written, static_cast<std::size_t>(std::max(unsent, 0L)));
    if (hooks.progress && gone != shown) hooks.progress(gone, bytes.size());
    shown = gone;
    if (gone == bytes.size()) return {cancelling ? SerialBlockOutcome::Cancelled : SerialBlockOutcome::Sent, ""};
    if (!cancelling && written < bytes.size() && hooks.cancelled && hooks.cancelled()) {
      bytes = std::string(block.substr(0, written)) + BlockPadding(block, written);
      cancelling = true;
      if (hooks.stopping) {
        hooks.stopping(written, LineSeconds(bytes.size() - gone, baud));
      }
    }
    if (cancelling && written < bytes.size() && hooks.abandoned && hooks.abandoned()) {
      return {SerialBlockOutcome::Abandoned, owed()};
    }
    if (unsent < lastUnsent) lastMove = os.Seconds();
    lastUnsent = unsent;
    const std::size_t room = ahead - std::min<std::size_t>(ahead, static_cast<std::size_t>(std::max(unsent, 0L)));
    if (written < bytes.size() && room > 0) {
      const std::size_t size = std::min({kChunk, bytes.size() - written, room});
      const long n = device.Write(bytes.data() + written, size, kPollMilliseconds);
      if (n < 0) return {SerialBlockOutcome::LineFailed, owed()};
      if (n > 0) {
        written += static_cast<std::size_t>(n);
        lastMove = os.Seconds();
        continue;
      }
    } else {
      WaitForLine(unsent, baud);
    }
    if (os.Seconds() - lastMove > timeoutSeconds) return {SerialBlockOutcome::Stalled, owed()};
  }
}

int LineSeconds(std::size_t bytes, int baud) {
  if (baud <= 0) return 0;
  const long long bits = static_cast<long long>(bytes) * kBitsPerByte;
  return static_cast<int>((bits + baud - 1) / baud);
}

bool SendOwedBytes(SerialDevice& device, Os& os, int timeoutSeconds, std::string& owed,
                   const std::function<bool()>& goOn) {
  std::int64_t lastMove = os.Seconds();
  while (!owed.empty()) {
    if (goOn && !goOn()) return false;
    const long n = device.Write(owed.data(), std::min(kChunk, owed.size()), kPollMilliseconds);
    if (n < 0) return false;
    if (n > 0) {
      owed.erase(0, static_cast<std::size_t>(n));
      lastMove = os.Seconds();
    } else if (os.Seconds() - lastMove > timeoutSeconds) {
      return false;
    }
  }
  return true;
}
