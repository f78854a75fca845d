#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "sim/instrument.h"
#include "sim/prologix_peer.h"
#include "sim/pty_server.h"
#include "sim/stream_peer.h"
#include "sim/tcp_server.h"
#include "support/chatty_peer.h"

// The simulated generator served by a thread of its own for a program to
// talk to: on a real pseudo-terminal or a loopback TCP socket, on its own
// serial port or behind a simulated Prologix-compatible GPIB controller
// (the generator at bus address 19). baud: when above 0, the line takes
// bytes no faster than that rate (8N2). Header only: the support library
// does not link the simulator.
enum class Transport { Pty, Tcp };
enum class Dialect { Serial, Prologix };

class ServedGenerator {
 public:
  // chatty: junk lines join the replies from the first query on (ChattyPeer).
  ServedGenerator(Transport transport, Dialect dialect, fg81x::InstrumentOptions options = {}, int baud = 0,
                  bool chatty = false)
      : instrument_(WithTerminator(std::move(options), dialect)), serial_(instrument_), adapter_(instrument_, 19),
        chatty_(dialect == Dialect::Serial ? static_cast<fg81x::StreamPeer&>(serial_) : adapter_) {
    fg81x::StreamPeer& peer = chatty                       ? static_cast<fg81x::StreamPeer&>(chatty_)
                              : dialect == Dialect::Serial ? static_cast<fg81x::StreamPeer&>(serial_)
                                                           : adapter_;
    const auto countBlock = [this](const fg81x::Instrument& instrument) { blockBytes_ = instrument.LastBlock().size(); };
    if (transport == Transport::Tcp) {
      tcp_ = std::make_unique<fg81x::TcpServer>(peer, baud);
      tcp_->afterReceive = countBlock;
      EXPECT_EQ(tcp_->Open(0), "");
      device_ = tcp_->DeviceName();
      thread_ = std::thread([this] { tcp_->Serve(stop_, 5); });
    } else {
      pty_ = std::make_unique<fg81x::PtyServer>(peer, baud);
      pty_->afterReceive = countBlock;
      EXPECT_EQ(pty_->Open(), "");
      device_ = pty_->DeviceName();
      thread_ = std::thread([this] { pty_->Serve(stop_, 5); });
    }
  }
  ~ServedGenerator() { Finish(); }
  ServedGenerator(const ServedGenerator&) = delete;
  ServedGenerator& operator=(const ServedGenerator&) = delete;

  // The name a program opens: the pseudo-terminal or tcp://127.0.0.1:PORT.
  const std::string& Device() const { return device_; }
  // The bytes of the last block received so far, while it serves.
  std::size_t BlockBytes() const { return blockBytes_; }
  // Stops serving once the bytes already written have been taken.
  const fg81x::Instrument& Finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return instrument_;
  }
  // The controller, for the Prologix dialect (after Finish).
  const fg81x::PrologixPeer& Adapter() const { return adapter_; }

 private:
  // The generator ends its GPIB replies with a line feed alone.
  static fg81x::InstrumentOptions WithTerminator(fg81x::InstrumentOptions options, Dialect dialect) {
    if (dialect == Dialect::Prologix) options.replyTerminator.assign(1, '\n');
    return options;
  }

  fg81x::Instrument instrument_;
  fg81x::SerialPeer serial_;
  fg81x::PrologixPeer adapter_;
  ChattyPeer chatty_;
  std::unique_ptr<fg81x::PtyServer> pty_;
  std::unique_ptr<fg81x::TcpServer> tcp_;
  std::string device_;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> blockBytes_{0};
  std::thread thread_;
};

// Whether the generator's line has carried a block of bytes within the
// time, looking every few milliseconds.
inline bool CarriesWithin(const ServedGenerator& generator, std::size_t bytes, std::chrono::milliseconds time) {
  const auto end = std::chrono::steady_clock::now() + time;
  while (generator.BlockBytes() < bytes) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}
