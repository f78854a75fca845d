#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/tcp_serial_device.h"
#include "platform/telnet_codec.h"
#include "platform/wire_pace.h"

// The name of a serial line behind a telnet serial server (RFC 2217: a
// device server, ser2net's telnet(rfc2217) mode): "rfc2217://HOST:PORT",
// and "rfc2217://HOST:PORT?baud=N" for a line of N baud. HOST as for
// tcp:// names.
bool IsTelnetDeviceName(const std::string& device);
// False (and reason set) when the name is not of that form.
bool ParseTelnetDeviceName(const std::string& device, TcpAddress& address, std::string& reason);

// How long the telnet set-up may take once connected: the negotiation and
// the server's answers to the line settings.
inline constexpr int TelnetSetupMilliseconds = 3000;
// The name this end gives when the server asks for its signature.
inline constexpr char TelnetSignature[] = "ZEP";

// A serial line behind a telnet serial server, over TCP. Open connects,
// negotiates BINARY, SUPPRESS-GO-AHEAD and COM-PORT-OPTION (refusing the
// server's other options) and sets the far line through COM-PORT-OPTION:
// the name's baud or else the one given to Open (0 keeps the line's speed),
// 8 data bits, no parity, 2 stop bits, RTS/CTS flow control, DTR and RTS
// on. It fails, closed, unless the server confirms all of these but DTR and
// RTS (a pseudo-terminal behind it has no modem lines) within
// TelnetSetupMilliseconds. Then the bytes read and written are the line's
// data: telnet commands are taken out of what arrives (and answered), and
// 0xFF is doubled in what goes out; while the server asks for the data to
// be held (FLOWCONTROL-SUSPEND), writes take none, as while CTS is off. The
// data count as unsent for their time on the line at the speed the server
// confirmed, as on a TCP serial line (TcpSerialDevice), whose time limits
// and failures it has.
class TelnetSerialDevice : public TcpSerialDevice {
 public:
  ~TelnetSerialDevice() override;

  std::string Open(const std::string& device, int baud) override;
  void Close() override;
  long Write(const char* data, std::size_t size, int timeoutMilliseconds) override;
  long Read(char* buffer, std::size_t size, int timeoutMilliseconds) override;
  long Unsent() override;
  // Drops the data that have arrived (at most DiscardBytes of them, however
  // many keep arriving); the telnet commands among them are still answered.
  void DiscardInput() override;
  inline static constexpr std::size_t DiscardBytes = 65536;

  // The line as the server confirmed it.
  const telnet::LineSettings& Line() const { return confirmed_.line; }

 private:
  // Reads once, waiting at most timeoutMilliseconds: the data go to
  // arrived_, the commands are answered. The bytes read from the socket, 0
  // when none came, -1 when the connection failed.
  long Receive(int timeoutMilliseconds);
  void Answer(const telnet::Command& command);
  // Sends what is owed (answers, the second byte of a doubled 0xFF); 1 once
  // all went, 0 when the socket took not all in time, -1 on failure.
  int SendOwed(int timeoutMilliseconds);
  // Sends what is owed, then reads and answers until done() or the set-up's
  // time is up.
  enum class SetUp { Done, TimedOut, Failed };
  SetUp AwaitSetUp(const std::function<bool()>& done);

  telnet::Decoder decoder_;
  telnet::Negotiation negotiation_;
  telnet::ConfirmedLine confirmed_;
  // The server asked for the data to be held (FLOWCONTROL-SUSPEND) and has
  // not yet let them go again (FLOWCONTROL-RESUME).
  bool suspended_ = false;
  std::chrono::steady_clock::time_point setUpUntil_{};
  std::string owed_;
  std::string arrived_;
  WirePace pace_;
};
