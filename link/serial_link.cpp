#include "link/serial_link.h"

#include <algorithm>

#include "core/number_entry.h"
#include "core/program_options.h"
#include "core/text_catalogue.h"
#include "core/text_format.h"
#include "link/block_parts.h"
#include "link/link_settings.h"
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

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsLineBaud(int baud) { return baud == 19200 || baud == 9600 || baud == 2400; }

}  // namespace

const std::string& SerialLink::PortDevice() const {
  switch (channel_.port) {
    case SerialPort::Com1: return parts_.options.com1Device;
    case SerialPort::Com2: return parts_.options.com2Device;
    default: return chosen_.device;
  }
}

SerialDevice* SerialLink::OpenDevice() const {
  if (channel_.port == SerialPort::None || parts_.serial == nullptr || !parts_.serial->IsOpen()) return nullptr;
  return parts_.serial;
}

BoxId SerialLink::LineFailedBox() const {
  const bool closed = parts_.serial != nullptr && parts_.serial->ClosedByPeer();
  return closed ? BoxId::SerialConnectionClosed : BoxId::SerialLineFailed;
}

// A byte taken starts the limit afresh, as each character of a command has
// its own wait. A line that has stalled gets one look: it fails at once
// unless it takes a byte, which ends the stall.
LinkOutcome SerialLink::WriteBounded(std::string_view bytes) {
  SerialDevice* device = OpenDevice();
  if (device == nullptr) return LinkOutcome::LineFailed;
  std::size_t sent = 0;
  std::int64_t start = parts_.os.Seconds();
  while (sent < bytes.size()) {
    const long n = device->Write(bytes.data() + sent, std::min(kChunk, bytes.size() - sent), kPollMilliseconds);
    if (n < 0) return LinkOutcome::LineFailed;
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      start = parts_.os.Seconds();
      stalled_ = false;
    } else if (stalled_ || parts_.os.Seconds() - start > SerialTimeoutSeconds) {
      stalled_ = true;
      return LinkOutcome::TimedOut;
    }
  }
  return LinkOutcome::Done;
}

LinkResult SerialLink::Open() {
  SerialChannelState& channel = channel_;
  if (chosen_.port != SerialPort::None) channel.port = chosen_.port;
  // The line is not tested; only a device that cannot be opened keeps the
  // link from being ready.
  settings_.ready = true;
  if (channel.port == SerialPort::None) return {};
  if (IsLineBaud(chosen_.baud)) channel.baud = chosen_.baud;
  const std::string& device = PortDevice();
  // A generator on another line does not wait for the end of that block
  // (its record keeps it for that line).
  if (device != channel.owedDevice) channel.owedPadding.clear();
  stalled_ = false;
  const std::string reason = parts_.serial == nullptr ? "no serial devices in this program"
                             : device.empty()         ? "no device is named"
                                                      : parts_.serial->Open(device, channel.baud);
  if (reason.empty()) return SendOwedFromBefore();
  settings_.ready = false;
  const std::string port = channel.port == SerialPort::Com1   ? Format("COM1 (%s)", device.c_str())
                           : channel.port == SerialPort::Com2 ? Format("COM2 (%s)", device.c_str())
                           : device.empty()                   ? std::string("the port")
                                                              : device;
  return Outcome(LinkOutcome::LineFailed, BoxOf(BoxId::CannotOpenPort, {port, reason}));
}

std::string SerialLink::OwedKey() const { return "serial " + PortDevice(); }

LinkResult SerialLink::SendOwedFromBefore() {
  SerialChannelState& channel = channel_;
  if (!channel.owedPadding.empty()) return {};
  std::string ignored;
  channel.owedPadding = TakeUpOwed(parts_.records, OwedKey(), ignored);
  channel.owedDevice = PortDevice();
  if (channel.owedPadding.empty()) {
    return ignored.empty() ? LinkResult{} : Outcome(LinkOutcome::Done, BoxOf(BoxId::OwedRecordIgnored, {ignored}));
  }
  const std::size_t due = channel.owedPadding.size();
  OpenWait(parts_.waits, WaitId::SendingOwed);
  LinkResult sent = SendOwedPadding();
  parts_.waits.CloseWaitBox();
  LinkResult result = Outcome(LinkOutcome::Done, OwedSentBox(due, channel.owedPadding.size()));
  result.padding = std::move(sent.padding);
  return result;
}

std::string SerialLink::KeepOwedPadding() { return KeepOwed(parts_.records, OwedKey(), channel_.owedPadding); }

LinkResult SerialLink::SendOwedPadding() {
  std::string& owed = channel_.owedPadding;
  if (owed.empty()) return {};
  const std::string due = owed;
  SerialDevice* device = OpenDevice();
  const bool sent = device != nullptr && TakesOwedByte(*device, owed) &&
                    SendOwedBytes(*device, parts_.os, SerialTimeoutSeconds, owed);
  stalled_ = !sent;
  if (owed.size() != due.size()) KeepOwedPadding();
  LinkResult result = sent ? LinkResult{} : Outcome(LinkOutcome::BlockPending, BoxId::StillWaitingForBlock);
  result.padding = due.substr(0, due.size() - owed.size());
  return result;
}

std::size_t SerialLink::OwedBytes() const { return channel_.owedPadding.size(); }

int SerialLink::OwedSeconds() const {
  return LineSeconds(channel_.owedPadding.size(), channel_.baud);
}

bool SerialLink::DeliverOwed(int seconds, const std::function<void(int secondsLeft)>& shown,
                             const std::function<bool()>& giveUp) {
  std::string& owed = channel_.owedPadding;
  SerialDevice* device = OpenDevice();
  if (owed.empty() || device == nullptr) return owed.empty();
  const std::int64_t until = parts_.os.Seconds() + seconds;
  std::int64_t lastShown = -1;
  const auto goOn = [&] {
    const std::int64_t now = parts_.os.Seconds();
    if (now != lastShown) {
      // The record follows what is left, in case the program is killed.
      if (lastShown >= 0) KeepOwedPadding();
      if (shown) shown(static_cast<int>(std::max<std::int64_t>(until - now, 0)));
      lastShown = now;
    }
    return now < until && !(giveUp && giveUp());
  };
  // The wait for the line is the whole time given.
  SendOwedBytes(*device, parts_.os, seconds, owed, goOn);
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
  if (SerialDevice* device = OpenDevice()) device->DiscardInput();
  std::string line(text.c_str());
  line.push_back('\n');
  LinkResult result = Outcome(WriteBounded(line));
  result.padding = std::move(owed.padding);
  return result;
}

LinkResult SerialLink::Read(int) {
  std::array<char, 80>& reply = channel_.serialReply;
  std::size_t length = 0;
  SerialDevice* device = OpenDevice();
  if (device == nullptr) {
    reply[0] = '\0';
    return Outcome(LinkOutcome::LineFailed);
  }
  LinkOutcome outcome = LinkOutcome::TimedOut;
  const std::int64_t start = parts_.os.Seconds();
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
    if ((n == 0 && stalled_) || parts_.os.Seconds() - start > SerialTimeoutSeconds) break;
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
  const std::string reply = channel_.serialReply.data();
  if (hooks.replied) hooks.replied(reply);
  if (!ready.Ok() || ConvertIntegerText(reply) != 1) {
    // A line that stalled did not take the whole load request, so nothing
    // waits for a block.
    std::string unkept;
    if (!stalled_) SendBlockBytes(UnreadReplyPadding(block, ready.outcome), {}, unkept);
    return Outcome(ready.Ok() ? LinkOutcome::NotReady : ready.outcome, BoxOf(BoxId::SyncError, {reply}));
  }
  if (OpenDevice() == nullptr) return Outcome(LinkOutcome::LineFailed, LineFailedBox());
  SerialChannelState& channel = channel_;
  std::string unkept;
  switch (SendBlockBytes(block, hooks, unkept)) {
    case SerialBlockOutcome::Sent: return {};
    case SerialBlockOutcome::Cancelled: return Outcome(LinkOutcome::Cancelled, BoxId::DownloadCancelled);
    case SerialBlockOutcome::Abandoned:
      return Outcome(LinkOutcome::BlockPending, AbandonedBox(channel.owedPadding.size(), channel.owedDevice, unkept));
    case SerialBlockOutcome::Stalled:
      return Outcome(LinkOutcome::BlockPending,
                     RestOwedBox(BoxOf(BoxId::SerialStalled, {std::to_string(SerialTimeoutSeconds)})));
    case SerialBlockOutcome::LineFailed:
      return Outcome(LinkOutcome::BlockPending, RestOwedBox(BoxOf(LineFailedBox())));
  }
  return {};
}

SerialBlockOutcome SerialLink::SendBlockBytes(std::string_view bytes, const BlockHooks& hooks, std::string& unkept) {
  SerialDevice* device = OpenDevice();
  if (bytes.empty()) return SerialBlockOutcome::Sent;
  if (device == nullptr) return SerialBlockOutcome::LineFailed;
  SerialChannelState& channel = channel_;
  SerialBlockResult sent = SendSerialBlock(*device, parts_.os, channel.baud, SerialTimeoutSeconds, bytes, hooks);
  channel.owedPadding = std::move(sent.owed);
  stalled_ = sent.outcome == SerialBlockOutcome::Stalled;
  channel.owedDevice = PortDevice();
  unkept = KeepOwedPadding();
  return sent.outcome;
}

void SerialLink::Close() {
  if (parts_.serial != nullptr) parts_.serial->Close();
}
