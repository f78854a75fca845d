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
// served until the program closes it; the next one is then accepted. The
// socket takes only a few kilobytes ahead of the peer, like the small
// buffers of such a server, so a peer that holds off stalls the writer soon.
class TcpServer {
 public:
  TcpServer(StreamPeer& peer, int baud) : peer_(peer), pump_(peer, baud) {}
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
  int listener_ = -1;
  std::string deviceName_;
};

// Bytes the server's socket takes ahead of the peer.
inline constexpr int TcpServerBufferBytes = 4096;

}  // namespace fg81x
