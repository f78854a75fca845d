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

std::string GpibAdapter::Open(const std::string& device, int address, std::string& version,
                              const std::function<void()>& beforeCommands) {
  version.clear();
  if (device.empty()) return "No device is named for the GPIB adapter";
  // The adapter's own port: its speed does not matter.
  const std::string reason = line_.Open(device, 0);
  if (!reason.empty()) return "Cannot open " + device + ": " + reason;
  if (beforeCommands) beforeCommands();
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

LineResult GpibAdapter::SendPart(std::string_view data, bool last, std::size_t* taken) {
  std::string escaped = AdapterMessage(data);
  // The line feed ends the whole message only.
  if (!last) escaped.pop_back();
  std::size_t written = 0;
  const LineResult result =
      WriteWithin(line_, clock_, escaped, AdapterTimeoutSeconds, [&](std::size_t count) { written = count; });
  if (taken == nullptr) return result;
  *taken = data.size();
  if (result == LineResult::Done) return result;
  // Each byte is one or two escaped bytes: the byte counts once all are out.
  std::size_t at = 0;
  for (std::size_t bytes = 0; bytes < data.size(); ++bytes) {
    at += AdapterMessage(data.substr(bytes, 1)).size() - 1;
    if (at > written) {
      *taken = bytes;
      break;
    }
  }
  return result;
}

LineResult GpibAdapter::SendPacedPart(std::string_view data, bool last, std::size_t* taken) {
  // At most a part ahead of the wire, so a line slower than the bus (a
  // serial device server in front of the adapter) holds a fraction of a
  // second; the last part is done when it is on the wire.
  if (taken != nullptr) *taken = 0;
  LineResult result = DrainWithin(line_, clock_, static_cast<long>(data.size()), AdapterTimeoutSeconds);
  if (result == LineResult::Done) result = SendPart(data, last, taken);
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
