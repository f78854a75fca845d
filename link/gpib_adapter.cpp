#include "link/gpib_adapter.h"

#include "link/gpib_adapter_wire.h"
#include "platform/os.h"
#include "platform/serial_device.h"

namespace {

// The longest ++ver answer kept.
constexpr std::size_t kVersionLength = 79;

}  // namespace

LineResult GpibAdapter::Command(std::string_view command) {
  return WriteWithin(line_, clock_, AdapterCommand(command), AdapterTimeoutSeconds);
}

std::string GpibAdapter::Open(const std::string& device, int address, std::string& version) {
  version.clear();
  if (device.empty()) return "No device is named for the GPIB adapter";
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

LineResult GpibAdapter::SendPart(std::string_view data, bool last) {
  std::string escaped = AdapterMessage(data);
  // The line feed ends the whole message only.
  if (!last) escaped.pop_back();
  return WriteWithin(line_, clock_, escaped, AdapterTimeoutSeconds);
}

LineResult GpibAdapter::SendPacedPart(std::string_view data, bool last) {
  // At most a part ahead of the wire, so a line slower than the bus (a
  // serial device server in front of the adapter) holds a fraction of a
  // second; the last part is done when it is on the wire.
  LineResult result = DrainWithin(line_, clock_, static_cast<long>(data.size()), AdapterTimeoutSeconds);
  if (result == LineResult::Done) result = SendPart(data, last);
  if (result == LineResult::Done && last) result = DrainWithin(line_, clock_, 0, AdapterTimeoutSeconds);
  return result;
}

LineResult GpibAdapter::Read(std::string& reply) {
  reply.clear();
  line_.DiscardInput();
  // Blank lines before the reply are no reply: the adapter is asked again,
  // all within one time limit.
  const std::int64_t start = clock_.Seconds();
  for (;;) {
    const LineResult asked = Command("read eoi");
    if (asked != LineResult::Done) return asked;
    const int left = AdapterTimeoutSeconds - static_cast<int>(clock_.Seconds() - start);
    const LineResult read = ReadUntil(line_, clock_, AdapterEndOfReply, left, AdapterReplyLength, reply, "\r\n");
    if (read != LineResult::Done || !reply.empty()) return read;
    if (clock_.Seconds() - start > AdapterTimeoutSeconds) return LineResult::TimedOut;
  }
}

LineResult GpibAdapter::GoToLocal() { return Command("loc"); }

LineResult GpibAdapter::Address(int address) { return Command("addr " + std::to_string(address)); }
