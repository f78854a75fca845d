#pragma once

#include <string>

#include "platform/serial_device.h"

// Reads from the device until a line feed arrives or a wait of
// timeoutMilliseconds brings nothing; what came.
inline std::string ReadLine(SerialDevice& device, int timeoutMilliseconds = 2000) {
  std::string line;
  char buffer[128];
  while (line.find('\n') == std::string::npos) {
    const long n = device.Read(buffer, sizeof buffer, timeoutMilliseconds);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  return line;
}
