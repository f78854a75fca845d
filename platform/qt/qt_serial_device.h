#pragma once

#include <QDeadlineTimer>
#include <QSerialPort>

#include "platform/serial_device.h"

// A serial device through Qt SerialPort, used without an event loop: every
// call waits on the port itself, within its time limit. Opened with baud 0
// the port keeps the speed this object last set (Qt's 9600 at first).
class QtSerialDevice : public SerialDevice {
 public:
  std::string Open(const std::string& device, int baud) override;
  bool IsOpen() const override { return port_.isOpen(); }
  long Write(const char* data, std::size_t size, int timeoutMilliseconds) override;
  long Read(char* buffer, std::size_t size, int timeoutMilliseconds) override;
  int ClearToSend() override;

 private:
  // True when the port has failed for good (device gone, line hung up).
  bool LineFailed() const;
  // Hands bytes queued in the port to the driver until none are left or the
  // deadline has passed.
  void Flush(const QDeadlineTimer& deadline);

  QSerialPort port_;
};
