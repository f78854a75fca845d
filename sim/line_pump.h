#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "sim/stream_peer.h"

namespace fg81x {

// Moves bytes between an open byte stream (a pseudo-terminal's master side,
// an accepted TCP connection) and the peer that answers on it, optionally
// paced at a serial line rate.
class LinePump {
 public:
  // baud: when above 0, reading is paced at the line rate of that many baud
  // with 8 data bits, no parity and 2 stop bits (11 bits per byte).
  LinePump(StreamPeer& peer, int baud) : peer_(peer), baud_(baud) {}

  enum class End {
    Stopped,  // stop was set (the bytes already waiting were taken)
    HungUp,   // the peer hung up
    Closed,   // the far end closed the stream or it failed
  };
  // Serves fd until stop is set, the peer hangs up or the stream ends.
  // Every wait is at most pollMilliseconds, so stop is seen promptly. Once
  // stop is set, the bytes already waiting are still taken (unless flow
  // control is held off), so a writer that has finished sees all of them
  // arrive.
  End Serve(int fd, const std::atomic<bool>& stop, int pollMilliseconds);

  // Called after each batch of received bytes has been handed on.
  std::function<void()> afterReceive;

 private:
  enum class Received { Nothing, Bytes, Closed };
  bool SendOutput(int fd);
  Received ReceiveOnce(int fd, int waitMilliseconds, bool paced);
  // How many bytes the line rate lets through now; waits for the next one
  // (at most maxWaitMicros) when none may pass yet.
  std::size_t PacedAllowance(std::int64_t maxWaitMicros);

  StreamPeer& peer_;
  int baud_;
  std::int64_t lastCreditMicros_ = 0;
  double credit_ = 0.0;  // bytes the line rate has let through but not yet read
};

// Bits on the line per byte at 8 data bits, no parity, 2 stop bits.
inline constexpr int BitsPerByte8N2 = 11;

}  // namespace fg81x
