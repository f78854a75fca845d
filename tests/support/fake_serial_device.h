#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/serial_device.h"

// A serial device for tests: records what is opened and written, hands out
// scripted incoming bytes, and never really waits. A read or write that has
// nothing to do calls idle instead (a test lets its clock run there), so a
// byte that is there costs no time and waiting for one does.
class FakeSerialDevice : public SerialDevice {
 public:
  std::string Open(const std::string& device, int baud) override {
    opens.emplace_back(device, baud);
    open = openFailure.empty();
    return openFailure;
  }
  bool IsOpen() const override { return open; }
  void Close() override { open = false; }
  long Write(const char* data, std::size_t size, int) override {
    if (!open || lineFailed) return -1;
    const std::size_t taken = std::min(size, writeRoom);
    if (taken == 0 && idle) idle();
    written.append(data, taken);
    writeRoom -= taken;
    return static_cast<long>(taken);
  }
  long Read(char* buffer, std::size_t size, int) override {
    if (!open || lineFailed) return -1;
    const std::size_t n = incomingDue && !incomingDue() ? 0 : std::min(size, incoming.size());
    if (n == 0 && idle) idle();
    incoming.copy(buffer, n);
    incoming.erase(0, n);
    return static_cast<long>(n);
  }
  int ClearToSend() override { return -1; }
  // Bytes leave at once; incoming bytes are scripted ahead of the commands
  // they answer, so nothing is stale.
  long Unsent() override { return 0; }
  void DiscardInput() override { ++discards; }

  std::vector<std::pair<std::string, int>> opens;
  int discards = 0;
  std::string openFailure;  // the reason Open reports; empty: it succeeds
  bool open = false;
  bool lineFailed = false;
  std::string incoming;
  // When set, incoming bytes are only handed out while it returns true.
  std::function<bool()> incomingDue;
  std::function<void()> idle;
  std::string written;
  std::size_t writeRoom = static_cast<std::size_t>(-1);  // bytes the line still takes
};
