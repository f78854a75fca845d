#pragma once

#include "platform/serial_device.h"
#include "platform/serial_lock_file.h"

// A serial device through the POSIX terminal interface (termios). The line
// is held by its lock file and marked for exclusive use while open.
class PosixSerialDevice : public SerialDevice {
 public:
  // lockDirectory: where the lock file goes, empty for the usual place.
  explicit PosixSerialDevice(std::string lockDirectory = "") : lock_(std::move(lockDirectory)) {}
  ~PosixSerialDevice() override;

  std::string Open(const std::string& device, int baud) override;
  bool IsOpen() const override { return fd_ >= 0; }
  long Write(const char* data, std::size_t size, int timeoutMilliseconds) override;
  long Read(char* buffer, std::size_t size, int timeoutMilliseconds) override;
  int ClearToSend() override;

 private:
  void Close();

  SerialLockFile lock_;
  int fd_ = -1;
};
