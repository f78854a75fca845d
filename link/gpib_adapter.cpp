#include "link/gpib_adapter.h"

#include <algorithm>

#include "link/gpib_adapter_wire.h"
#include "platform/serial_device.h"

namespace {

// The longest ++ver answer kept.
constexpr std::size_t kVersionLength = 79;
// Data bytes escaped and written at once.
constexpr std::size_t kChunk = 256;

}  // namespace

LineResult GpibAdapter::Command(std::string_view command) {
  return WriteWithin(line_, clock_, AdapterCommand(command), AdapterTimeoutSeconds);
}

std::string GpibAdapter::Open(const std::string& device, int address, std::string& version) {
  version.clear();
  // The adapter's own port: its speed does not matter.
  const std::string reason = line_.Open(device, 0);
  if (!reason.empty()) return "Cannot open " + device + ": " + reason;
  line_.DiscardInput();
  std::string answer;
  if (Command("ver") != LineResult::Done ||
      ReadUntil(line_, clock_, '\n', AdapterTimeoutSeconds, kVersionLength, answer) != LineResult::Done) {
    return "No GPIB adapter answers on " + device;
  }
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  for (const std::string& command : AdapterSetUpCommands(address)) {
    if (Command(command) != LineResult::Done) return "No GPIB adapter answers on " + device;
  }
  version = answer;
  return "";
}

LineResult GpibAdapter::Send(std::string_view data, const std::function<void(std::size_t sent)>& progress) {
  for (std::size_t sent = 0; sent < data.size();) {
    const std::size_t n = std::min(kChunk, data.size() - sent);
    std::string escaped = AdapterMessage(data.substr(sent, n));
    escaped.pop_back();  // the line feed ends the whole message only
    const LineResult result = WriteWithin(line_, clock_, escaped, AdapterTimeoutSeconds);
    if (result != LineResult::Done) return result;
    sent += n;
    if (progress) progress(sent);
  }
  return WriteWithin(line_, clock_, "\n", AdapterTimeoutSeconds);
}

LineResult GpibAdapter::Read(std::string& reply) {
  reply.clear();
  line_.DiscardInput();
  const LineResult asked = Command("read eoi");
  if (asked != LineResult::Done) return asked;
  return ReadUntil(line_, clock_, AdapterEndOfReply, AdapterTimeoutSeconds, AdapterReplyLength, reply);
}

LineResult GpibAdapter::GoToLocal() { return Command("loc"); }

LineResult GpibAdapter::Address(int address) { return Command("addr " + std::to_string(address)); }
