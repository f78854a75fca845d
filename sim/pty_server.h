#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "sim/instrument.h"

namespace fg81x {

// Serves an Instrument on a pseudo-terminal in the serial dialect: the other
// end (the slave device, named by DeviceName) behaves like the generator's
// RS-232 port. The server keeps the slave open itself, in raw mode, so a
// program may open and close the device as often as it likes.
class PtyServer {
 public:
  // baud: when above 0, reading is paced at the line rate of that many baud
  // with 8 data bits, no parity and 2 stop bits (11 bits per byte).
  PtyServer(Instrument& instrument, int baud);
  ~PtyServer();
  PtyServer(const PtyServer&) = delete;
  PtyServer& operator=(const PtyServer&) = delete;

  // Creates the pseudo-terminal. Empty on success, else the reason.
  std::string Open();
  // The slave device, e.g. /dev/pts/3; empty before Open.
  const std::string& DeviceName() const { return deviceName_; }

  // Moves bytes between the line and the instrument until stop is set or the
  // instrument hangs up (the pseudo-terminal is then closed). Every wait is
  // at most pollMilliseconds, so stop is seen promptly. Once stop is set,
  // the bytes already waiting on the line are still taken (unless flow
  // control is held off), so a writer that has finished sees all of them
  // arrive.
  void Serve(const std::atomic<bool>& stop, int pollMilliseconds = 20);

  // Called after each batch of received bytes has been handed on (the --log
  // writer of the simulator).
  std::function<void(const Instrument&)> afterReceive;

 private:
  void SendReplies();
  // Reads what is on the line, waiting at most waitMilliseconds; false when
  // nothing came.
  bool ReceiveOnce(int waitMilliseconds, bool paced);
  // How many bytes the line rate lets through now; waits for the next one
  // (at most maxWaitMicros) when none may pass yet.
  std::size_t PacedAllowance(std::int64_t maxWaitMicros);
  void Close();

  Instrument& instrument_;
  int baud_;
  int master_ = -1;
  int slave_ = -1;
  std::string deviceName_;
  std::int64_t lastCreditMicros_ = 0;
  double credit_ = 0.0;  // bytes the line rate has let through but not yet read
};

// Bits on the line per byte at 8 data bits, no parity, 2 stop bits.
inline constexpr int BitsPerByte8N2 = 11;

}  // namespace fg81x
