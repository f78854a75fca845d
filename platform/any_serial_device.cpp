#include "platform/any_serial_device.h"

std::string AnySerialDevice::Open(const std::string& device, int baud) {
  SerialDevice* chosen = IsTcpDeviceName(device) ? static_cast<SerialDevice*>(&tcp_) : &local_;
  // Only one of the two is open at a time.
  if (active_ != nullptr && active_ != chosen) active_->Close();
  active_ = chosen;
  return active_->Open(device, baud);
}

long AnySerialDevice::Write(const char* data, std::size_t size, int timeoutMilliseconds) {
  return active_ != nullptr ? active_->Write(data, size, timeoutMilliseconds) : -1;
}

long AnySerialDevice::Read(char* buffer, std::size_t size, int timeoutMilliseconds) {
  return active_ != nullptr ? active_->Read(buffer, size, timeoutMilliseconds) : -1;
}

void AnySerialDevice::Close() {
  if (active_ != nullptr) active_->Close();
}
