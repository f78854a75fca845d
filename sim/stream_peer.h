#pragma once

#include <string>
#include <string_view>

#include "sim/instrument.h"

namespace fg81x {

// What answers at the far end of a byte stream (a pseudo-terminal or a TCP
// connection): the generator's own serial port, or a GPIB controller with
// the generator on its bus. The servers move bytes; the peer decides what
// they mean.
class StreamPeer {
 public:
  virtual ~StreamPeer() = default;
  // Bytes as they arrived.
  virtual void Receive(std::string_view bytes) = 0;
  // The bytes to send back now; empty when there are none.
  virtual std::string TakeOutput() = 0;
  // True while the peer takes no bytes (flow control held off).
  virtual bool HoldsOff() const = 0;
  // True once the line has gone dead: the server drops it.
  virtual bool HungUp() const = 0;
  // The generator behind it.
  virtual const Instrument& Generator() const = 0;
};

// The generator's RS-232 port: the serial dialect of the instrument model.
class SerialPeer : public StreamPeer {
 public:
  explicit SerialPeer(Instrument& instrument) : instrument_(instrument) {}

  void Receive(std::string_view bytes) override { instrument_.ReceiveSerialBytes(bytes); }
  std::string TakeOutput() override {
    std::string output;
    while (std::optional<std::string> reply = instrument_.TakeReply()) output += *reply;
    return output;
  }
  bool HoldsOff() const override { return instrument_.HoldsOff(); }
  bool HungUp() const override { return instrument_.HungUp(); }
  const Instrument& Generator() const override { return instrument_; }

 private:
  Instrument& instrument_;
};

}  // namespace fg81x
