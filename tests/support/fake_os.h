#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/os.h"

// The real services of this machine, with a clock the test sets and advances.
// Each call of Seconds() first adds secondsPerCall, so a loop that waits on
// the clock ends without a real wait.
class FakeOs : public PosixOs {
 public:
  std::int64_t Seconds() override {
    now += secondsPerCall;
    return now;
  }
  std::int64_t now = 1000;
  std::int64_t secondsPerCall = 0;
};
