#include "link/serial_link.h"

#include <algorithm>

#include "core/number_entry.h"
#include "core/session.h"
#include "core/text_format.h"
#include "platform/os.h"
#include "platform/serial_device.h"

namespace {

// How long one look at the line may wait before the clock is read again.
constexpr int kPollMilliseconds = 20;
// Bytes handed to the device at once during the block.
constexpr std::size_t kBlockChunk = 256;

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int BaudOfCode(int code) {
  switch (code) {
    case 192: return 19200;
    case 96: return 9600;
    case 24: return 2400;
    default: return 0;
  }
}

// The device when a port has been programmed and its device is open.
SerialDevice* OpenDevice(Session& session) {
  if (session.link.serial.port == 0 || session.serial == nullptr || !session.serial->IsOpen()) {
    return nullptr;
  }
  return session.serial;
}

// Writes all bytes; fails when the line takes no byte for the time limit. A
// byte taken starts the limit afresh, as each character of a command has its
// own wait. progress, when given, sees the count sent so far.
LinkOutcome WriteBounded(Session& session, std::string_view bytes,
                         const std::function<void(std::size_t sent, std::size_t total)>& progress = {}) {
  SerialDevice* device = OpenDevice(session);
  if (device == nullptr) return LinkOutcome::LineFailed;
  std::size_t sent = 0;
  std::int64_t start = session.os.Seconds();
  while (sent < bytes.size()) {
    const long n = device->Write(bytes.data() + sent, std::min(kBlockChunk, bytes.size() - sent), kPollMilliseconds);
    if (n < 0) return LinkOutcome::LineFailed;
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      if (progress) progress(sent, bytes.size());
      start = session.os.Seconds();
    } else if (session.os.Seconds() - start > SerialTimeoutSeconds) {
      return LinkOutcome::TimedOut;
    }
  }
  return LinkOutcome::Done;
}

}  // namespace

LinkResult SerialLink::Open() {
  LinkSettings& settings = session_.link.settings;
  SerialChannelState& channel = session_.link.serial;
  if (settings.comPort >= 1 && settings.comPort <= 3) channel.port = settings.comPort;
  // The line is not tested; only a device that cannot be opened keeps the
  // link from being ready.
  settings.linkReady = 1;
  if (channel.port == 0) return {};
  if (BaudOfCode(settings.baudCode) != 0) channel.baudCode = settings.baudCode;
  const std::string& device = channel.port == 1   ? session_.options.com1Device
                              : channel.port == 2 ? session_.options.com2Device
                                                  : settings.portDevice;
  const std::string reason = session_.serial == nullptr ? "no serial devices in this program"
                                                        : session_.serial->Open(device, BaudOfCode(channel.baudCode));
  if (reason.empty()) return {};
  settings.linkReady = 0;
  const std::string port = channel.port == 3 ? device : Format("COM%d (%s)", channel.port, device.c_str());
  return Outcome(LinkOutcome::LineFailed, "Error:", "Cannot open " + port + ":\n" + reason);
}

LinkResult SerialLink::Send(int, const std::string& text) {
  std::string line(text.c_str());
  line.push_back('\n');
  return Outcome(WriteBounded(session_, line));
}

LinkResult SerialLink::Read(int) {
  std::array<char, 80>& reply = session_.link.serial.serialReply;
  std::size_t length = 0;
  SerialDevice* device = OpenDevice(session_);
  if (device == nullptr) {
    reply[0] = '\0';
    return Outcome(LinkOutcome::LineFailed);
  }
  LinkOutcome outcome = LinkOutcome::TimedOut;
  const std::int64_t start = session_.os.Seconds();
  char last = 0;
  for (;;) {
    char c = 0;
    const long n = device->Read(&c, 1, kPollMilliseconds);
    if (n < 0) {
      outcome = LinkOutcome::LineFailed;
      break;
    }
    if (n == 1) {
      last = c;
      if (!IsWhiteSpace(c) && length < SerialReplyLength) reply[length++] = c;
    }
    if (session_.os.Seconds() - start > SerialTimeoutSeconds) break;
    if (last == '\n' && length > 0) {
      outcome = LinkOutcome::Done;
      break;
    }
  }
  reply[length] = '\0';
  LinkResult result = Outcome(outcome);
  if (result.Ok()) result.reply = std::string(reply.data(), length);
  return result;
}

LinkResult SerialLink::ExchangeBlock(int address, std::string_view block, const BlockHooks& hooks) {
  const LinkResult ready = Read(address);
  const std::string reply = session_.link.serial.serialReply.data();
  if (hooks.replied) hooks.replied(reply);
  if (!ready.Ok() || ConvertIntegerText(reply) != 1) {
    return Outcome(ready.Ok() ? LinkOutcome::NotReady : ready.outcome, "RS232 Sync Error: Try again", reply);
  }
  switch (const LinkOutcome outcome = WriteBounded(session_, block, hooks.progress)) {
    case LinkOutcome::TimedOut:
      return Outcome(outcome, "Error:",
                     Format("Waveform transfer stopped:\nthe FG81X took no data for %d seconds.",
                            SerialTimeoutSeconds));
    case LinkOutcome::Done: return {};
    default: return Outcome(outcome, "Error:", "Waveform transfer stopped:\nthe serial line failed.");
  }
}

void SerialLink::Close() {
  if (session_.serial != nullptr) session_.serial->Close();
}
