#include "sim/gpib_listener.h"

#include <algorithm>

namespace fg81x {

void GpibListener::Deliver(Instrument& instrument, std::string_view bytes, bool eoi) {
  const std::size_t forBlock = std::min(instrument.BlockBytesWanted(), bytes.size());
  if (forBlock > 0) instrument.ReceiveBlockBytes(bytes.substr(0, forBlock));
  message_.append(bytes.substr(forBlock));
  if (eoi && !message_.empty()) {
    instrument.ReceiveCommand(message_);
    message_.clear();
  }
}

}  // namespace fg81x
