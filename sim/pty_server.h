#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "sim/instrument.h"
#include "sim/line_pump.h"
#include "sim/stream_peer.h"

namespace fg81x {

// Serves a peer on a pseudo-terminal: the other end (the slave device, named
// by DeviceName) behaves like the generator's RS-232 port, or like a GPIB
// controller's USB port with the generator on its bus. The server keeps the
// slave open itself, in raw mode, so a program may open and close the
// device as often as it likes. Or it serves the peer on a device that
// exists already (a serial port, a pseudo-terminal another program made),
// as the generator at the far end of that line.
class PtyServer {
 public:
  // The generator's own serial port. baud: when above 0, reading is paced
  // at the line rate of that many baud, 8N2.
  PtyServer(Instrument& instrument, int baud);
  PtyServer(StreamPeer& peer, int baud);
  ~PtyServer();
  PtyServer(const PtyServer&) = delete;
  PtyServer& operator=(const PtyServer&) = delete;

  // Creates the pseudo-terminal. Empty on success, else the reason.
  std::string Open();
  // Opens the device at path instead and serves the peer on it; a terminal
  // is set to raw mode, 8 data bits, no parity, 2 stop bits, and to the
  // speed of baud when that is one a serial port has. Empty on success,
  // else the reason.
  std::string Attach(const std::string& path);
  // The slave device, e.g. /dev/pts/3; empty before Open.
  const std::string& DeviceName() const { return deviceName_; }

  // Moves bytes between the line and the peer until stop is set, the
  // instrument hangs up, or (on an attached device) the far end closes the
  // line; the line is then closed. Every wait is
  // at most pollMilliseconds, so stop is seen promptly. Once stop is set,
  // the bytes already waiting on the line are still taken (unless flow
  // control is held off), so a writer that has finished sees all of them
  // arrive.
  void Serve(const std::atomic<bool>& stop, int pollMilliseconds = 20);

  // Called after each batch of received bytes has been handed on (the --log
  // writer of the simulator).
  std::function<void(const Instrument&)> afterReceive;

 private:
  void Close();

  std::unique_ptr<SerialPeer> ownPeer_;
  StreamPeer& peer_;
  int baud_;
  LinePump pump_;
  int master_ = -1;
  int slave_ = -1;
  std::string deviceName_;
};

}  // namespace fg81x
