#pragma once

#include <string>
#include <string_view>

#include "sim/instrument.h"

namespace fg81x {

// The generator as a GPIB listener: data bytes go to a block it expects
// first; other bytes make up a message, which it takes as one command when
// the talker ends it with EOI or with a line end (CR, LF or CR LF), so any
// of the terminators a controller appends leaves the command as it was.
class GpibListener {
 public:
  // Bytes with EOI on the last one when eoi is set.
  void Deliver(Instrument& instrument, std::string_view bytes, bool eoi);
  // Device clear: a message not yet ended is dropped.
  void Clear() { message_.clear(); }

 private:
  void EndMessage(Instrument& instrument);

  std::string message_;
};

}  // namespace fg81x
