#include "sim/gpib_listener.h"

#include <algorithm>

namespace fg81x {

void GpibListener::Deliver(Instrument& instrument, std::string_view bytes, bool eoi) {
  while (!bytes.empty()) {
    const std::size_t forBlock = std::min(instrument.BlockBytesWanted(), bytes.size());
    if (forBlock > 0) {
      instrument.ReceiveBlockBytes(bytes.substr(0, forBlock));
      bytes.remove_prefix(forBlock);
      continue;
    }
    const char c = bytes.front();
    bytes.remove_prefix(1);
    if (c == '\r' || c == '\n') {
      EndMessage(instrument);
    } else {
      message_.push_back(c);
    }
  }
  if (eoi) EndMessage(instrument);
}

void GpibListener::EndMessage(Instrument& instrument) {
  // CR LF makes an empty message after the command: nothing to take.
  if (!message_.empty()) instrument.ReceiveCommand(message_);
  message_.clear();
}

}  // namespace fg81x
