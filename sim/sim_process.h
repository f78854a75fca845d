#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace fg81x {

// fg81x-sim run as a child process with further switches (and --pty unless
// they hold --tcp or --device), for tests and benchmarks that talk to it as a program
// would.
class SimProcess {
 public:
  SimProcess() = default;
  ~SimProcess();
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  // Starts the program and waits at most timeoutMilliseconds for the device
  // name it prints. Empty on success, else what went wrong.
  std::string Start(const std::string& program, const std::vector<std::string>& switches,
                    int timeoutMilliseconds = 5000);
  // The pseudo-terminal (or tcp://127.0.0.1:PORT) the simulator serves.
  const std::string& DeviceName() const { return deviceName_; }
  // Asks it to stop (it takes the bytes still on the line first) and waits
  // for it; true when it ended normally.
  bool Stop();
  // Waits at most timeoutMilliseconds for it to end by itself (on a device
  // whose far end was closed); true when it ended normally in that time.
  bool EndsWithin(int timeoutMilliseconds);

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  std::string deviceName_;
};

}  // namespace fg81x
