#pragma once

#include "platform/serial_device.h"
#include "platform/serial_lock_file.h"
#include "platform/wire_pace.h"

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
  // The bytes written on the line's time at the speed set; whether tcdrain
  // has run since the last write.
  WirePace pace_;
  bool drained_ = true;
};
