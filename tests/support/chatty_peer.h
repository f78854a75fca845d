#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "sim/stream_peer.h"

// Something on the line that keeps talking: it passes every byte to and
// from the peer it wraps until the first query (a "?"); from then on it
// says only a junk line every few tens of milliseconds, whatever it is
// asked, for chatterSeconds. Header only: the
// support library does not link the simulator.
class ChattyPeer : public fg81x::StreamPeer {
 public:
  static constexpr const char* kJunk = "junk\r\n";
  explicit ChattyPeer(fg81x::StreamPeer& inner, int chatterSeconds = 30)
      : inner_(inner), chatter_(std::chrono::seconds(chatterSeconds)) {}

  void Receive(std::string_view bytes) override {
    if (!started_ && bytes.find('?') != std::string_view::npos) Start();
    inner_.Receive(bytes);
  }
  std::string TakeOutput() override {
    std::string output = inner_.TakeOutput();
    if (started_) output.clear();
    const auto now = std::chrono::steady_clock::now();
    if (started_ && now < end_ && now >= next_) {
      output += kJunk;
      next_ = now + kInterval;
    }
    return output;
  }
  bool HoldsOff() const override { return inner_.HoldsOff(); }
  bool HungUp() const override { return inner_.HungUp(); }
  const fg81x::Instrument& Generator() const override { return inner_.Generator(); }

 private:
  static constexpr std::chrono::milliseconds kInterval{20};
  void Start() {
    started_ = true;
    next_ = std::chrono::steady_clock::now();
    end_ = next_ + chatter_;
  }

  fg81x::StreamPeer& inner_;
  std::chrono::seconds chatter_;
  bool started_ = false;
  std::chrono::steady_clock::time_point next_{};
  std::chrono::steady_clock::time_point end_{};
};
