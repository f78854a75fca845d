#pragma once

#include <chrono>

// The time bytes take on a serial line of a known speed, 11 bits a byte
// (start bit, 8 data bits, 2 stop bits), for a device that cannot say what
// the line still holds: a pseudo-terminal, or a socket to a serial device
// server, takes bytes long before they are on the wire.
class WirePace {
 public:
  // The line's speed; 0 when it is not known, and then nothing is counted.
  void SetBaud(int baud);
  // Forgets the bytes written before.
  void Reset() { freeAt_ = {}; }
  // count bytes were handed to the device now.
  void Wrote(long count);
  // How many of the bytes written the line rate has not yet let through.
  long Unsent() const;

 private:
  std::chrono::nanoseconds byteTime_{0};
  std::chrono::steady_clock::time_point freeAt_{};
};
