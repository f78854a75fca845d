#pragma once

#include "platform/serial_device.h"
#include "platform/tcp_serial_device.h"

// Wherever a serial device is named, "tcp://HOST:PORT" reaches a serial
// device server instead: this device opens such a name over TCP and every
// other name on the local serial device it is given, and then passes every
// call to the one it opened.
class AnySerialDevice : public SerialDevice {
 public:
  explicit AnySerialDevice(SerialDevice& local) : local_(local) {}

  std::string Open(const std::string& device, int baud) override;
  bool IsOpen() const override { return active_ != nullptr && active_->IsOpen(); }
  void Close() override;
  long Write(const char* data, std::size_t size, int timeoutMilliseconds) override;
  long Read(char* buffer, std::size_t size, int timeoutMilliseconds) override;
  int ClearToSend() override { return active_ != nullptr ? active_->ClearToSend() : -1; }
  long Unsent() override { return active_ != nullptr ? active_->Unsent() : 0; }
  void DiscardInput() override {
    if (active_ != nullptr) active_->DiscardInput();
  }
  bool ClosedByPeer() const override { return active_ != nullptr && active_->ClosedByPeer(); }
  // True while the open line is a TCP connection.
  bool OverTcp() const { return active_ == &tcp_; }

 private:
  SerialDevice& local_;
  TcpSerialDevice tcp_;
  SerialDevice* active_ = nullptr;
};
