#pragma once

#include <chrono>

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
  void Close() override;
  long Write(const char* data, std::size_t size, int timeoutMilliseconds) override;
  long Read(char* buffer, std::size_t size, int timeoutMilliseconds) override;
  int ClearToSend() override;
  long Unsent() override;
  void DiscardInput() override;

 private:
  SerialLockFile lock_;
  int fd_ = -1;
  // A byte's time on the line at the speed set; when the bytes written so
  // far have all gone out at that rate; whether tcdrain has run since.
  std::chrono::nanoseconds byteTime_{0};
  std::chrono::steady_clock::time_point wireFreeAt_{};
  bool drained_ = true;
};
