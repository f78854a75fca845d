#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "sim/instrument.h"
#include "sim/line_pump.h"
#include "sim/stream_peer.h"

namespace fg81x {

// Serves a peer on a TCP socket bound to 127.0.0.1, as a serial device
// server (or a LAN GPIB controller) does: one connection at a time, each
// served until the program closes it; the next one is then accepted.
class TcpServer {
 public:
  TcpServer(StreamPeer& peer, int baud) : peer_(peer), pump_(peer, baud), baud_(baud) {}
  ~TcpServer();
  TcpServer(const TcpServer&) = delete;
  TcpServer& operator=(const TcpServer&) = delete;

  // Listens on the port (0: one the system picks). Empty on success, else
  // the reason.
  std::string Open(int port);
  // "tcp://127.0.0.1:PORT", the name a program opens; empty before Open.
  const std::string& DeviceName() const { return deviceName_; }

  // Serves connections until stop is set or the peer hangs up (the
  // connection is then dropped and the server stops listening).
  void Serve(const std::atomic<bool>& stop, int pollMilliseconds = 20);

  // Called after each batch of received bytes has been handed on.
  std::function<void(const Instrument&)> afterReceive;

 private:
  void Close();

  StreamPeer& peer_;
  LinePump pump_;
  int baud_;
  int listener_ = -1;
  std::string deviceName_;
};

// The receive buffer of the unpaced server's connections: the least the
// system allows (it doubles it).
inline constexpr int TcpServerBufferBytes = 2304;

}  // namespace fg81x
