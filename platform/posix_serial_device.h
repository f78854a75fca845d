#pragma once

#include "platform/serial_device.h"

// A serial device through the POSIX terminal interface (termios).
class PosixSerialDevice : public SerialDevice {
 public:
  ~PosixSerialDevice() override;

  std::string Open(const std::string& device, int baud) override;
  bool IsOpen() const override { return fd_ >= 0; }
  long Write(const char* data, std::size_t size, int timeoutMilliseconds) override;
  long Read(char* buffer, std::size_t size, int timeoutMilliseconds) override;
  int ClearToSend() override;

 private:
  void Close();

  int fd_ = -1;
};
