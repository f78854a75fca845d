#pragma once

#include "platform/serial_device.h"
#include "support/fake_os.h"

// A real serial device on the test clock: every tenth wait that found the
// line idle (about 0.2 s of real time at 20 ms a wait) counts as one second,
// so the channel's time limits end quickly while a reply that is under way
// still has ample real time.
class ClockedSerialDevice : public SerialDevice {
 public:
  ClockedSerialDevice(SerialDevice& inner, FakeOs& os) : inner_(inner), os_(os) {}
  std::string Open(const std::string& device, int baud) override { return inner_.Open(device, baud); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  void Close() override { inner_.Close(); }
  long Write(const char* data, std::size_t size, int timeout) override {
    return Idle(inner_.Write(data, size, timeout));
  }
  long Read(char* buffer, std::size_t size, int timeout) override {
    return Idle(inner_.Read(buffer, size, timeout));
  }
  int ClearToSend() override { return inner_.ClearToSend(); }
  // The bytes count as gone once the line took them: the tests that use
  // this device are about faults, not about the pace of the wire, unless
  // followsWire is set.
  long Unsent() override { return followsWire ? inner_.Unsent() : 0; }
  void DiscardInput() override { inner_.DiscardInput(); }
  bool ClosedByPeer() const override { return inner_.ClosedByPeer(); }

  bool followsWire = false;

 private:
  long Idle(long n) {
    if (n == 0 && ++idleWaits_ % 10 == 0) ++os_.now;
    return n;
  }
  SerialDevice& inner_;
  FakeOs& os_;
  int idleWaits_ = 0;
};
