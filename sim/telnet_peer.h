#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/stream_peer.h"

namespace fg81x {

// A telnet serial server (RFC 2217) in front of another peer (the
// generator's serial port): it greets as ser2net's telnet mode does (WILL
// and DO SUPPRESS-GO-AHEAD, WILL ECHO, DONT ECHO, DO and WILL BINARY, DO
// COM-PORT-OPTION), agrees to BINARY, SUPPRESS-GO-AHEAD and COM-PORT-OPTION
// and refuses every other option, confirms each COM-PORT-OPTION setting
// with the value it now has, and takes the telnet commands out of the
// stream before the peer behind it sees the data. What it hands out is
// the peer's output with 0xFF doubled, after a NOP and a modem-state
// notification, which a client must drop. It keeps what the client did, to
// be checked: the line settings, the option commands, and the faults of
// its stream (a 0xFF not doubled, data before the line was set).
// One connection's worth: the greeting goes out on the first output.
class TelnetPeer : public StreamPeer {
 public:
  enum class Manner {
    Agreeable,       // as above
    RefusesComPort,  // DONT COM-PORT-OPTION, and no greeting offer of it
    Mute,            // answers no telnet command at all
    OtherSpeed,      // confirms every speed as 4800 baud
  };
  explicit TelnetPeer(StreamPeer& inner, Manner manner = Manner::Agreeable) : inner_(inner), manner_(manner) {}

  void Receive(std::string_view bytes) override;
  std::string TakeOutput() override;
  bool HoldsOff() const override { return inner_.HoldsOff(); }
  bool HungUp() const override { return inner_.HungUp(); }
  const Instrument& Generator() const override { return inner_.Generator(); }

  // The line as the client set it; -1 for what it did not set.
  struct Line {
    std::int64_t baud = -1;
    int dataSize = -1;
    int parity = -1;
    int stopSize = -1;
    std::vector<int> controls;  // every SET-CONTROL value, in order
  };
  const Line& LineSet() const { return line_; }
  // Every option command of the client, "WILL 0", "DONT 1" ...
  const std::vector<std::string>& OptionCommands() const { return options_; }
  // What was wrong in the client's stream, in words; empty when nothing.
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  void Option(unsigned char verb, unsigned char option);
  void Subnegotiation(const std::string& sub);
  bool LineIsSet() const;

  StreamPeer& inner_;
  Manner manner_;
  bool greeted_ = false;
  enum class State { Data, Iac, Option, Sub, SubIac } state_ = State::Data;
  unsigned char verb_ = 0;
  std::string sub_;
  std::string answers_;
  Line line_;
  std::vector<std::string> options_;
  std::vector<std::string> faults_;
};

}  // namespace fg81x
