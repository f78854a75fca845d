#include "platform/telnet_serial_device.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace {

constexpr const char kScheme[] = "rfc2217://";
constexpr const char kTcpScheme[] = "tcp://";
// Socket bytes taken in at once.
constexpr std::size_t kReadChunk = 4096;
// How long a close waits for the socket to take what is owed.
constexpr int kOwedCloseMilliseconds = 250;

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::max<long long>(left, 0));
}

// How many of the data bytes at data went out when sent bytes of their
// escaped form did, and the rest of the escaped form of the last of them,
// when it went out only in part (the second 0xFF of a pair, a NUL after
// CR), into rest.
std::size_t DataBytesSent(std::string_view data, bool binary, std::size_t sent, std::string& rest) {
  std::size_t count = 0;
  for (std::size_t covered = 0; count < data.size() && covered < sent; ++count) {
    const char c = data[count];
    const bool doubled = static_cast<unsigned char>(c) == telnet::Iac || (!binary && c == '\r');
    const std::size_t length = doubled ? 2 : 1;
    if (covered + length > sent) rest = telnet::EscapeData(data.substr(count, 1), binary).substr(sent - covered);
    covered += length;
  }
  return count;
}

}  // namespace

bool IsTelnetDeviceName(const std::string& device) { return device.rfind(kScheme, 0) == 0; }

bool ParseTelnetDeviceName(const std::string& device, TcpAddress& address, std::string& reason) {
  const bool parsed =
      IsTelnetDeviceName(device) && ParseTcpDeviceName(kTcpScheme + device.substr(sizeof kScheme - 1), address, reason);
  if (!parsed) reason = "not of the form rfc2217://HOST:PORT[?baud=N]";
  return parsed;
}

TelnetSerialDevice::~TelnetSerialDevice() { Close(); }

void TelnetSerialDevice::Close() {
  // What is owed is the end of something already sent in part.
  if (IsOpen()) SendOwed(kOwedCloseMilliseconds);
  TcpSerialDevice::Close();
}

std::string TelnetSerialDevice::Open(const std::string& device, int baud) {
  Close();
  TcpAddress address;
  std::string reason;
  if (!ParseTelnetDeviceName(device, address, reason)) return reason;
  reason = TcpSerialDevice::Open(kTcpScheme + address.host + ":" + address.port, 0);
  if (!reason.empty()) return reason;

  decoder_ = {};
  negotiation_ = {};
  suspended_ = false;
  confirmed_ = {};
  arrived_.clear();
  pace_.SetBaud(0);
  setUpUntil_ = Clock::now() + std::chrono::milliseconds(TelnetSetupMilliseconds);
  telnet::LineSettings wanted;
  wanted.baud = static_cast<std::uint32_t>(address.baud > 0 ? address.baud : std::max(baud, 0));

  owed_ = negotiation_.Offers();
  SetUp step = AwaitSetUp([&] { return !negotiation_.Pending(); });
  if (step == SetUp::Done && negotiation_.Ours(telnet::ComPortOption) != telnet::Agreed::Yes) {
    reason = "the server does not set serial lines (it refuses COM-PORT-OPTION)";
  } else if (step == SetUp::TimedOut) {
    reason = "no answer to the telnet negotiation within " + std::to_string(TelnetSetupMilliseconds / 1000) + " seconds";
  } else if (step == SetUp::Done) {
    owed_ += telnet::LineRequests(wanted);
    step = AwaitSetUp([&] { return confirmed_.AllSeen(); });
    const std::string missing = telnet::Unconfirmed(wanted, confirmed_);
    if (step != SetUp::Failed && !missing.empty()) reason = "the server did not set the line to " + missing;
  }
  if (step == SetUp::Failed) reason = ClosedByPeer() ? "the server closed the connection" : "the connection failed";
  if (!reason.empty()) {
    // What the set-up still had to say goes with the connection.
    owed_.clear();
    TcpSerialDevice::Close();
    return reason;
  }
  pace_.SetBaud(static_cast<int>(confirmed_.line.baud));
  return "";
}

TelnetSerialDevice::SetUp TelnetSerialDevice::AwaitSetUp(const std::function<bool()>& done) {
  for (;;) {
    const int sent = SendOwed(MillisecondsUntil(setUpUntil_));
    if (sent < 0 || !IsOpen()) return SetUp::Failed;
    if (sent > 0 && done()) return SetUp::Done;
    if (Clock::now() >= setUpUntil_) return SetUp::TimedOut;
    if (Receive(MillisecondsUntil(setUpUntil_)) < 0) return SetUp::Failed;
  }
}

int TelnetSerialDevice::SendOwed(int timeoutMilliseconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  while (!owed_.empty()) {
    const long n = TcpSerialDevice::Write(owed_.data(), owed_.size(), MillisecondsUntil(deadline));
    if (n < 0) return -1;
    if (n == 0) return 0;
    owed_.erase(0, static_cast<std::size_t>(n));
  }
  return 1;
}

long TelnetSerialDevice::Receive(int timeoutMilliseconds) {
  char raw[kReadChunk];
  const long n = TcpSerialDevice::Read(raw, sizeof raw, timeoutMilliseconds);
  if (n <= 0) return n;
  std::vector<telnet::Command> commands;
  decoder_.Take(std::string_view(raw, static_cast<std::size_t>(n)), arrived_, commands);
  for (const telnet::Command& command : commands) Answer(command);
  // The answers go out now if the socket takes them; else before the next
  // data written.
  if (SendOwed(0) < 0) return -1;
  return n;
}

void TelnetSerialDevice::Answer(const telnet::Command& command) {
  if (command.verb != telnet::Sb) {
    owed_ += negotiation_.Answer(command.verb, command.option);
    decoder_.SetBinary(negotiation_.Theirs(telnet::Binary) == telnet::Agreed::Yes);
    return;
  }
  if (command.option != telnet::ComPortOption) return;
  constexpr auto kSignatureQuestion =
      static_cast<char>(telnet::ServerCodeOffset + static_cast<unsigned char>(telnet::ComPort::Signature));
  const auto request = [&](telnet::ComPort code) {
    return command.payload == std::string(1, static_cast<char>(telnet::ServerCodeOffset + static_cast<unsigned char>(code)));
  };
  if (request(telnet::ComPort::FlowControlSuspend) || request(telnet::ComPort::FlowControlResume)) {
    suspended_ = request(telnet::ComPort::FlowControlSuspend);
    return;
  }
  if (command.payload == std::string(1, kSignatureQuestion)) {
    owed_ += telnet::Subnegotiation(telnet::ComPortOption,
                                    std::string(1, static_cast<char>(telnet::ComPort::Signature)) + TelnetSignature);
    return;
  }
  telnet::TakeConfirmation(command.payload, confirmed_);
}

long TelnetSerialDevice::Write(const char* data, std::size_t size, int timeoutMilliseconds) {
  if (!IsOpen()) return -1;
  if (size == 0) return 0;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  const int owedSent = SendOwed(timeoutMilliseconds);
  if (owedSent <= 0) return owedSent;
  // The server has asked for the data to be held: they wait, as behind CTS.
  while (suspended_ && Clock::now() < deadline) {
    if (Receive(MillisecondsUntil(deadline)) < 0) return -1;
  }
  if (suspended_) return 0;
  const bool binary = negotiation_.Ours(telnet::Binary) == telnet::Agreed::Yes;
  const std::string_view plain(data, size);
  const std::string escaped = telnet::EscapeData(plain, binary);
  const long sent = TcpSerialDevice::Write(escaped.data(), escaped.size(), MillisecondsUntil(deadline));
  if (sent <= 0) return sent;
  const std::size_t count = DataBytesSent(plain, binary, static_cast<std::size_t>(sent), owed_);
  pace_.Wrote(static_cast<long>(count));
  return static_cast<long>(count);
}

long TelnetSerialDevice::Read(char* buffer, std::size_t size, int timeoutMilliseconds) {
  if (!IsOpen()) return -1;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  // Bytes that carried only telnet commands bring no data: the wait goes on.
  while (arrived_.empty()) {
    const long n = Receive(MillisecondsUntil(deadline));
    if (n < 0) return -1;
    if (n == 0 && arrived_.empty()) return 0;
    if (arrived_.empty() && Clock::now() >= deadline) return 0;
  }
  const std::size_t count = std::min(size, arrived_.size());
  std::copy_n(arrived_.data(), count, buffer);
  arrived_.erase(0, count);
  return static_cast<long>(count);
}

long TelnetSerialDevice::Unsent() {
  // The owed end of data written (the second 0xFF of a pair) is not out yet
  // either.
  if (IsOpen() && SendOwed(0) < 0) return -1;
  const long queued = TcpSerialDevice::Unsent();
  if (queued < 0) return queued;
  return std::max({queued, pace_.Unsent(), static_cast<long>(owed_.size())});
}

void TelnetSerialDevice::DiscardInput() {
  arrived_.clear();
  for (std::size_t dropped = 0; dropped < DiscardBytes && IsOpen();) {
    const long n = Receive(0);
    if (n <= 0) break;
    dropped += static_cast<std::size_t>(n);
    arrived_.clear();
  }
}
