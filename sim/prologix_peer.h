#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/gpib_listener.h"
#include "sim/instrument.h"
#include "sim/stream_peer.h"

namespace fg81x {

// A Prologix-compatible GPIB controller on a byte stream (its USB serial
// port, or its LAN socket) with the generator on its bus at one address.
// What arrives is split into messages at every unescaped CR or LF; ESC
// makes the byte after it plain data. A message that begins with an
// unescaped "++" is the controller's own command; any other goes out on the
// bus to the addressed device: its bytes, the ++eos terminator, and EOI with
// the last byte when ++eoi is on. Data bytes reach the bus as they arrive
// (the last one waits for the end of its message, which decides its EOI), so
// a generator that stops listening or hangs up mid-block is seen by the
// writer. Data for another address is dropped, as on a bus where nobody
// listens there.
//
// Commands (without an argument, those with one answer their setting):
// ++ver, ++addr [N], ++auto [0|1], ++eoi [0|1], ++eos [0..3],
// ++eot_enable [0|1], ++eot_char [N], ++mode [0|1], ++read [eoi|N],
// ++read_tmo_ms [1..3000], ++spoll [N] (the generator's status byte, 16 while
// it has a reply to give), ++status [0..255] (device mode: the byte a
// controller's serial poll reads), ++clr, ++loc, ++rst (back to the
// power-on settings) and ++help; others are ignored, as the adapter does.
class PrologixPeer : public StreamPeer {
 public:
  PrologixPeer(Instrument& instrument, int address) : instrument_(instrument), busAddress_(address) {}

  void Receive(std::string_view bytes) override;
  std::string TakeOutput() override;
  bool HoldsOff() const override { return instrument_.HoldsOff(); }
  bool HungUp() const override { return instrument_.HungUp(); }
  const Instrument& Generator() const override { return instrument_; }

  // Every controller command received, as received (without "++").
  const std::vector<std::string>& Commands() const { return commands_; }
  // Every message the generator received on the bus, its bytes up to EOI.
  const std::vector<std::string>& BusMessages() const { return busMessages_; }

 private:
  void EndMessage();
  void Command(const std::string& line);
  // Data bytes for the bus; eoi marks the last byte of a message.
  void Put(std::string_view bytes, bool eoi);
  // The generator talks: what it has to say, up to EOI.
  void Talk(bool markEoi);

  Instrument& instrument_;
  GpibListener listener_;
  int busAddress_;
  // The controller's settings, with the adapter's power-on defaults (what
  // ++rst returns to).
  struct Settings {
    int address = 10;
    bool autoRead = true;
    bool eoi = true;
    int eos = 0;
    bool eotEnable = false;
    unsigned char eotChar = '\n';
    bool controller = true;
    int readTimeoutMs = 500;
    // The status byte a controller reads by serial poll in device mode.
    int statusByte = 0;
  };
  Settings settings_;
  // The message being received: its data not yet on the bus, whether an ESC
  // came last, how many unescaped '+' it began with, and whether it is data.
  std::string pending_;
  bool escape_ = false;
  int leadingPlus_ = 0;
  bool isData_ = false;
  std::string output_;
  std::vector<std::string> commands_;
  std::string busMessage_;
  std::vector<std::string> busMessages_;
};

// What ++ver answers (without CR LF).
inline constexpr const char* SimControllerVersion = "fg81x-sim GPIB controller, Prologix-compatible, version 6.107";

}  // namespace fg81x
