#include "sim/sim_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace fg81x {

SimProcess::~SimProcess() { Stop(); }

std::string SimProcess::Start(const std::string& program, const std::vector<std::string>& switches,
                              int timeoutMilliseconds) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::string("pipe: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<std::string> arguments{program};
  const auto given = [&](const char* name) { return std::find(switches.begin(), switches.end(), name) != switches.end(); };
  if (!given("--tcp") && !given("--device")) arguments.push_back("--pty");
  arguments.insert(arguments.end(), switches.begin(), switches.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  output_ = pipeEnds[0];
  if (spawned != 0) {
    pid_ = -1;
    return program + ": " + std::strerror(spawned);
  }

  // The first line of its output is the device name.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  std::string line;
  while (line.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{output_, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      return program + " printed no device name in time";
    }
    char buffer[256];
    const ssize_t n = read(output_, buffer, sizeof buffer);
    if (n <= 0) return program + " ended before printing its device name";
    line.append(buffer, static_cast<std::size_t>(n));
  }
  deviceName_ = line.substr(0, line.find('\n'));
  return "";
}

bool SimProcess::Stop() {
  bool ended = false;
  if (pid_ >= 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    ended = waitpid(pid_, &status, 0) > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    pid_ = -1;
  }
  if (output_ >= 0) close(output_);
  output_ = -1;
  return ended;
}

bool SimProcess::EndsWithin(int timeoutMilliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  int status = 0;
  while (pid_ >= 0 && waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (pid_ < 0) return false;
  pid_ = -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace fg81x
