#pragma once

#include <string>

#include "platform/serial_device.h"

// The name of a serial line reached over TCP: "tcp://HOST:PORT" (a serial
// device server, ser2net in raw mode, a LAN GPIB adapter). HOST may be a
// name, an IPv4 address or a bracketed IPv6 address.
struct TcpAddress {
  std::string host;
  std::string port;
};
bool IsTcpDeviceName(const std::string& device);
// False (and reason set) when the name is not of that form.
bool ParseTcpDeviceName(const std::string& device, TcpAddress& address, std::string& reason);

// A serial line over a TCP connection. The server at the far end sets the
// line's speed and paces the bytes, so the baud given to Open is not used;
// a write counts as done when the socket has taken the bytes. The
// connection is made within TcpConnectMilliseconds; every other wait is the
// caller's, as on a serial line. A connection the server closes reads and
// writes as a failed line (-1).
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
  // The bytes the socket has not yet handed to the server.
  long Unsent() override;
  void DiscardInput() override;

 private:
  int fd_ = -1;
};
