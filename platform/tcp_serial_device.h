#pragma once

#include <string>

#include "platform/serial_device.h"
#include "platform/wire_pace.h"

// The name of a serial line reached over TCP: "tcp://HOST:PORT" (a serial
// device server, ser2net in raw mode, a LAN GPIB adapter), and
// "tcp://HOST:PORT?baud=N" for a line whose speed N the server sets. HOST
// may be a name, an IPv4 address or a bracketed IPv6 address.
struct TcpAddress {
  std::string host;
  std::string port;
  int baud = 0;  // 0 when the name gives none
};
inline constexpr int TcpMaxBaud = 4000000;
bool IsTcpDeviceName(const std::string& device);
// False (and reason set) when the name is not of that form.
bool ParseTcpDeviceName(const std::string& device, TcpAddress& address, std::string& reason);

// A serial line over a TCP connection. The server at the far end holds the
// bytes until its line has carried them, so the socket takes them long
// before they are on the wire: they count as unsent (Unsent) for their time
// on a line of the name's baud, or else of the baud given to Open (0: the
// line's speed is not known, and only what the socket holds counts). The
// connection is made within TcpConnectMilliseconds; every other wait is the
// caller's, as on a serial line. A connection the server closes reads and
// writes as a failed line (-1), and Unsent then gives -1 as well. Close
// first waits, up to 2 s, for the line to carry what is unsent, and no
// longer once it carries none of it for a quarter of a second.
inline constexpr int TcpConnectMilliseconds = 3000;
// The socket's send buffer (the system doubles it).
inline constexpr int TcpSendBufferBytes = 4096;

class TcpSerialDevice : public SerialDevice {
 public:
  ~TcpSerialDevice() override;

  std::string Open(const std::string& device, int baud) override;
  bool IsOpen() const override { return fd_ >= 0; }
  void Close() override;
  long Write(const char* data, std::size_t size, int timeoutMilliseconds) override;
  long Read(char* buffer, std::size_t size, int timeoutMilliseconds) override;
  // A socket has no modem lines.
  int ClearToSend() override { return -1; }
  // The bytes the socket has not yet handed to the server, or those the
  // line's rate has not yet let through, whichever are more.
  long Unsent() override;
  void DiscardInput() override;
  bool ClosedByPeer() const override { return closedByPeer_; }

 private:
  // The server closed the connection.
  void Lost();
  // Ends the connection at once.
  void Drop();

  int fd_ = -1;
  bool closedByPeer_ = false;
  WirePace pace_;
};
