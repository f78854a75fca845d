#include "link/serial_link.h"

#include <algorithm>

#include "core/number_entry.h"
#include "app/session.h"
#include "core/text_format.h"
#include "link/block_parts.h"
#include "link/owed_block.h"
#include "link/serial_block.h"
#include "platform/os.h"
#include "platform/serial_device.h"
#include "platform/toolkit.h"

namespace {

// How long one look at the line may wait before the clock is read again.
constexpr int kPollMilliseconds = 20;
// Bytes of a command handed to the device at once.
constexpr std::size_t kChunk = 256;

// What the user is told of a block that did not go out whole.
constexpr char kRestOwed[] =
    "\nThe FG81X holds no new waveform and waits for the\n"
    "rest of the block, which goes out before the next\n"
    "command once the line takes data again.";
constexpr char kStillWaiting[] =
    "The FG81X still waits for the rest of a block:\n"
    "the line takes no data, so the command was not sent.";

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int BaudOfCode(int code) {
  switch (code) {
    case 192: return 19200;
    case 96: return 9600;
    case 24: return 2400;
    default: return 0;
  }
}

// The device name of the port chosen: COM1's, COM2's, or port 3's, the
// form's "Port device:".
const std::string& PortDevice(const Session& session) {
  switch (session.link.serial.port) {
    case 1: return session.options.com1Device;
    case 2: return session.options.com2Device;
    default: return session.link.settings.portDevice;
  }
}

// The device when a port has been programmed and its device is open.
SerialDevice* OpenDevice(Session& session) {
  if (session.link.serial.port == 0 || session.serial == nullptr || !session.serial->IsOpen()) {
    return nullptr;
  }
  return session.serial;
}

// What the user is told of a line that failed during a transfer.
std::string LineFailedText(const Session& session) {
  const bool closed = session.serial != nullptr && session.serial->ClosedByPeer();
  return std::string("Waveform transfer stopped:\n") + (closed ? ConnectionClosedText : "the serial line failed.");
}

// Writes all bytes; fails when the line takes no byte for the time limit. A
// byte taken starts the limit afresh, as each character of a command has its
// own wait. A line that has stalled (stalled set) gets one look: it fails at
// once unless it takes a byte, which ends the stall.
LinkOutcome WriteBounded(Session& session, std::string_view bytes, bool& stalled) {
  SerialDevice* device = OpenDevice(session);
  if (device == nullptr) return LinkOutcome::LineFailed;
  std::size_t sent = 0;
  std::int64_t start = session.os.Seconds();
  while (sent < bytes.size()) {
    const long n = device->Write(bytes.data() + sent, std::min(kChunk, bytes.size() - sent), kPollMilliseconds);
    if (n < 0) return LinkOutcome::LineFailed;
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      start = session.os.Seconds();
      stalled = false;
    } else if (stalled || session.os.Seconds() - start > SerialTimeoutSeconds) {
      stalled = true;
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
  const std::string& device = PortDevice(session_);
  // A generator on another line does not wait for the end of that block
  // (its record keeps it for that line).
  if (device != channel.owedDevice) channel.owedPadding.clear();
  stalled_ = false;
  const std::string reason = session_.serial == nullptr ? "no serial devices in this program"
                             : device.empty()           ? "no device is named"
                                                        : session_.serial->Open(device, BaudOfCode(channel.baudCode));
  if (reason.empty()) return SendOwedFromBefore();
  settings.linkReady = 0;
  const std::string port = channel.port != 3 ? Format("COM%d (%s)", channel.port, device.c_str())
                           : device.empty()  ? std::string("the port")
                                             : device;
  return Outcome(LinkOutcome::LineFailed, "Error:", "Cannot open " + port + ":\n" + reason);
}

std::string SerialLink::OwedKey() const { return "serial " + PortDevice(session_); }

LinkResult SerialLink::SendOwedFromBefore() {
  SerialChannelState& channel = session_.link.serial;
  if (!channel.owedPadding.empty()) return {};
  std::string ignored;
  channel.owedPadding = TakeUpOwed(session_, OwedKey(), ignored);
  channel.owedDevice = PortDevice(session_);
  if (channel.owedPadding.empty()) return ignored.empty() ? LinkResult{} : Outcome(LinkOutcome::Done, "Note:", ignored);
  const std::size_t due = channel.owedPadding.size();
  session_.toolkit.OpenWaitBox(-1, -1, SendingOwedText);
  LinkResult sent = SendOwedPadding();
  session_.toolkit.CloseWaitBox();
  const std::string text = OwedSentText(due, channel.owedPadding.size());
  LinkResult result = Outcome(LinkOutcome::Done, "Note:", text);
  result.padding = std::move(sent.padding);
  return result;
}

std::string SerialLink::KeepOwedPadding() { return KeepOwed(session_, OwedKey(), session_.link.serial.owedPadding); }

LinkResult SerialLink::SendOwedPadding() {
  std::string& owed = session_.link.serial.owedPadding;
  if (owed.empty()) return {};
  const std::string due = owed;
  SerialDevice* device = OpenDevice(session_);
  const bool sent = device != nullptr && TakesOwedByte(*device, owed) &&
                    SendOwedBytes(*device, session_.os, SerialTimeoutSeconds, owed);
  stalled_ = !sent;
  if (owed.size() != due.size()) KeepOwedPadding();
  LinkResult result = sent ? LinkResult{} : Outcome(LinkOutcome::BlockPending, "Error:", kStillWaiting);
  result.padding = due.substr(0, due.size() - owed.size());
  return result;
}

std::size_t SerialLink::OwedBytes() const { return session_.link.serial.owedPadding.size(); }

int SerialLink::OwedSeconds() const {
  return LineSeconds(session_.link.serial.owedPadding.size(), BaudOfCode(session_.link.serial.baudCode));
}

bool SerialLink::DeliverOwed(int seconds, const std::function<void(int secondsLeft)>& shown,
                             const std::function<bool()>& giveUp) {
  std::string& owed = session_.link.serial.owedPadding;
  SerialDevice* device = OpenDevice(session_);
  if (owed.empty() || device == nullptr) return owed.empty();
  const std::int64_t until = session_.os.Seconds() + seconds;
  std::int64_t lastShown = -1;
  const auto goOn = [&] {
    const std::int64_t now = session_.os.Seconds();
    if (now != lastShown) {
      // The record follows what is left, in case the program is killed.
      if (lastShown >= 0) KeepOwedPadding();
      if (shown) shown(static_cast<int>(std::max<std::int64_t>(until - now, 0)));
      lastShown = now;
    }
    return now < until && !(giveUp && giveUp());
  };
  // The wait for the line is the whole time given.
  SendOwedBytes(*device, session_.os, seconds, owed, goOn);
  KeepOwedPadding();
  stalled_ = !owed.empty();
  return owed.empty();
}

bool SerialLink::TakesOwedByte(SerialDevice& device, std::string& owed) {
  if (!stalled_) return true;
  const long n = device.Write(owed.data(), 1, kPollMilliseconds);
  if (n <= 0) return false;
  owed.erase(0, 1);
  return true;
}

LinkResult SerialLink::Send(int, const std::string& text) {
  LinkResult owed = SendOwedPadding();
  if (!owed.Ok()) return owed;
  if (SerialDevice* device = OpenDevice(session_)) device->DiscardInput();
  std::string line(text.c_str());
  line.push_back('\n');
  LinkResult result = Outcome(WriteBounded(session_, line, stalled_));
  result.padding = std::move(owed.padding);
  return result;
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
    // A line that stalled took no command, so no reply is on its way:
    // only what has come is read.
    if ((n == 0 && stalled_) || session_.os.Seconds() - start > SerialTimeoutSeconds) break;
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
    // A line that stalled did not take the whole load request, so nothing
    // waits for a block.
    std::string unkept;
    if (!stalled_) SendBlockBytes(UnreadReplyPadding(block, ready.outcome), {}, unkept);
    return Outcome(ready.Ok() ? LinkOutcome::NotReady : ready.outcome, "RS232 Sync Error: Try again", reply);
  }
  if (OpenDevice(session_) == nullptr) return Outcome(LinkOutcome::LineFailed, "Error:", LineFailedText(session_));
  SerialChannelState& channel = session_.link.serial;
  std::string unkept;
  switch (SendBlockBytes(block, hooks, unkept)) {
    case SerialBlockOutcome::Sent: return {};
    case SerialBlockOutcome::Cancelled: return Outcome(LinkOutcome::Cancelled, "Note:", DownloadCancelledText);
    case SerialBlockOutcome::Abandoned:
      return Outcome(LinkOutcome::BlockPending, "Error:",
                     AbandonedText(channel.owedPadding.size(), channel.owedDevice, unkept));
    case SerialBlockOutcome::Stalled:
      return Outcome(LinkOutcome::BlockPending, "Error:",
                     Format("Waveform transfer stopped:\nthe FG81X took no data for %d seconds.",
                            SerialTimeoutSeconds) +
                         kRestOwed);
    case SerialBlockOutcome::LineFailed:
      return Outcome(LinkOutcome::BlockPending, "Error:", LineFailedText(session_) + kRestOwed);
  }
  return {};
}

SerialBlockOutcome SerialLink::SendBlockBytes(std::string_view bytes, const BlockHooks& hooks, std::string& unkept) {
  SerialDevice* device = OpenDevice(session_);
  if (bytes.empty()) return SerialBlockOutcome::Sent;
  if (device == nullptr) return SerialBlockOutcome::LineFailed;
  SerialChannelState& channel = session_.link.serial;
  SerialBlockResult sent = SendSerialBlock(*device, session_.os, BaudOfCode(channel.baudCode), SerialTimeoutSeconds,
                                           bytes, hooks);
  channel.owedPadding = std::move(sent.owed);
  stalled_ = sent.outcome == SerialBlockOutcome::Stalled;
  channel.owedDevice = PortDevice(session_);
  unkept = KeepOwedPadding();
  return sent.outcome;
}

void SerialLink::Close() {
  if (session_.serial != nullptr) session_.serial->Close();
}
