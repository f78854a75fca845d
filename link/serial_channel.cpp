/*
 * Runs the generator's serial line: opens the port, sends command lines, reads replies and sends
 * the waveform block. InitSerialPort has to come first, because it copies usable settings into
 * session.link.serial, where the other operations look for a chosen port. Commands and the block
 * share WriteBounded, whose time limit restarts on progress, while SerialReadLine has one limit
 * for the whole line. Each read overwrites the shared serialReply buffer, so a reply must be used
 * before the next read.
 */
#include "link/serial_channel.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "core/number_entry.h"
#include "core/session.h"
#include "core/text_format.h"
#include "platform/os.h"
#include "platform/serial_device.h"
#include "platform/toolkit.h"

namespace {

// How long one look at the line may wait before the clock is read again.
constexpr int kPollMilliseconds = 20;
// Bytes handed to the device at once during the block.
constexpr std::size_t kBlockChunk = 256;

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Zero marks an unknown code, which InitSerialPort uses to keep the earlier speed.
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

enum class WriteOutcome { Sent, TimedOut, LineFailed };

// Writes all bytes; fails when the line takes no byte for the time limit. A
// byte taken starts the limit afresh, as each character of a command has its
// own wait. progress, when given, sees the count sent so far.
WriteOutcome WriteBounded(Session& session, const char* data, std::size_t size,
                          const std::function<void(std::size_t sent)>& progress = {}) {
  SerialDevice* device = OpenDevice(session);
  if (device == nullptr) return WriteOutcome::LineFailed;
  std::size_t sent = 0;
  std::int64_t start = session.os.Seconds();
  while (sent < size) {
    // The device may take fewer bytes than offered, so the next round continues from sent.
    const long n = device->Write(data + sent, std::min(kBlockChunk, size - sent), kPollMilliseconds);
    if (n < 0) return WriteOutcome::LineFailed;
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      if (progress) progress(sent);
      start = session.os.Seconds();
    } else if (session.os.Seconds() - start > SerialTimeoutSeconds) {
      return WriteOutcome::TimedOut;
    }
  }
  return WriteOutcome::Sent;
}

}  // namespace

bool InitSerialPort(Session& session) {
  const LinkSettings& settings = session.link.settings;
  SerialChannelState& channel = session.link.serial;
  if (settings.comPort == 1 || settings.comPort == 2) channel.port = settings.comPort;
  // True here means nothing failed, not that a device is open.
  if (channel.port == 0) return true;
  if (BaudOfCode(settings.baudCode) != 0) channel.baudCode = settings.baudCode;
  const std::string& device =
      channel.port == 1 ? session.options.com1Device : session.options.com2Device;
  // An empty reason stands for success, so a missing serial device needs a text of its own.
  const std::string reason = session.serial == nullptr
                                 ? "no serial devices in this program"
                                 : session.serial->Open(device, BaudOfCode(channel.baudCode));
  if (reason.empty()) return true;
  session.toolkit.ShowMessageBox(
      -1, -1, "Error:",
      Format("Cannot open COM%d (%s):\n%s", channel.port, device.c_str(), reason.c_str()));
  return false;
}

int SerialWriteLine(Session& session, const std::string& text) {
  std::string line(text.c_str());
  line.push_back('\n');
  return WriteBounded(session, line.data(), line.size()) == WriteOutcome::Sent ? 1 : 0;
}

int SerialReadLine(Session& session) {
  std::array<char, 80>& reply = session.link.serial.serialReply;
  std::size_t length = 0;
  int result = 0;
  SerialDevice* device = OpenDevice(session);
  if (device == nullptr) {
    reply[0] = '\0';
    return 0;
  }
  // Never restarted in the loop: a line that trickles in must still be complete within the limit.
  const std::int64_t start = session.os.Seconds();
  char last = 0;
  for (;;) {
    char c = 0;
    const long n = device->Read(&c, 1, kPollMilliseconds);
    if (n < 0) break;
    if (n == 1) {
      last = c;
      // The length check leaves the last of the 80 elements free for the terminating zero.
      if (!IsWhiteSpace(c) && length < SerialReplyLength) reply[length++] = c;
    }
    // Checked before the end of line, so a line feed seen past the limit still counts as a
    // time-out.
    if (session.os.Seconds() - start > SerialTimeoutSeconds) break;
    // For "\r\n1\r\n" the first line feed finds length 0 and is passed over; the second ends the
    // line with "1" stored.
    if (last == '\n' && length > 0) {
      result = 1;
      break;
    }
  }
  reply[length] = '\0';
  return result;
}

std::string SerialReplyText(const Session& session) {
  return session.link.serial.serialReply.data();
}

void SerialSyncAndWriteBlock(Session& session, const std::int16_t* block, int wordCount) {
  const int arrived = SerialReadLine(session);
  const std::string reply = SerialReplyText(session);
  // Without the arrived test, a "1" left by a read that timed out would pass as ready.
  if (arrived == 0 || ConvertIntegerText(reply) != 1) {
    session.toolkit.ShowMessageBox(-1, -1, "RS232 Sync Error: Try again", reply);
    return;
  }
  std::vector<char> bytes;
  // A negative count would turn into a huge size here; as zero it reserves nothing, and the loop
  // below does not run.
  bytes.reserve(2 * static_cast<std::size_t>(std::max(wordCount, 0)));
  for (int i = 0; i < wordCount; ++i) {
    // Unsigned, so the shift brings in no sign bits: -2048 is 0xF800 and goes out as 0x00, 0xF8.
    const auto word = static_cast<std::uint16_t>(block[i]);
    bytes.push_back(static_cast<char>(word & 0xFF));
    bytes.push_back(static_cast<char>(word >> 8));
  }
  int shownPercent = 0;
  const auto progress = [&](std::size_t sent) {
    // WriteBounded calls this only after bytes were taken, so the divisor is not zero.
    const int percent =
        MulDivRound(static_cast<int>(sent), 100, static_cast<int>(bytes.size()));
    if (percent == shownPercent) return;
    session.toolkit.UpdateWaitBox(percent);
    shownPercent = percent;
  };
  switch (WriteBounded(session, bytes.data(), bytes.size(), progress)) {
    case WriteOutcome::Sent:
      break;
    case WriteOutcome::TimedOut:
      session.toolkit.ShowMessageBox(
          -1, -1, "Error:",
          Format("Waveform transfer stopped:\nthe FG81X took no data for %d seconds.",
                 SerialTimeoutSeconds));
      break;
    case WriteOutcome::LineFailed:
      session.toolkit.ShowMessageBox(-1, -1, "Error:",
                                     "Waveform transfer stopped:\nthe serial line failed.");
      break;
  }
}
