// Feeds arbitrary bytes, as a telnet serial server might send them, to the
// telnet decoder: the data and commands do not depend on where the stream
// is split between reads, the data are never more than what came, every
// subnegotiation's payload stays within its bound, and data escaped for
// the connection come back as they were.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/telnet_codec.h"

namespace {

struct Decoded {
  std::string data;
  std::vector<telnet::Command> commands;
};

// Decodes the parts in turn, binary or not.
Decoded Decode(const std::vector<std::string_view>& parts, bool binary) {
  telnet::Decoder decoder;
  decoder.SetBinary(binary);
  Decoded decoded;
  for (const std::string_view part : parts) decoder.Take(part, decoded.data, decoded.commands);
  return decoded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  // The first byte: binary or not, and where to split the rest.
  const bool binary = (bytes[0] & 1) != 0;
  const std::string_view stream(reinterpret_cast<const char*>(bytes + 1), size - 1);
  const Decoded whole = Decode({stream}, binary);
  if (whole.data.size() > stream.size()) __builtin_trap();
  for (const telnet::Command& command : whole.commands) {
    if (command.payload.size() > telnet::MaxSubnegotiationBytes) __builtin_trap();
  }
  const std::size_t at = stream.empty() ? 0 : (bytes[0] >> 1) % stream.size();
  const Decoded split = Decode({stream.substr(0, at), stream.substr(at)}, binary);
  if (split.data != whole.data || !(split.commands == whole.commands)) __builtin_trap();
  // Data escaped for the connection come back whole, with no command.
  const Decoded back = Decode({telnet::EscapeData(stream, binary)}, binary);
  if (back.data != stream || !back.commands.empty()) __builtin_trap();
  return 0;
}
