#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/switches.h"
#include "python/engine.h"

// A link command that failed: the messages of the editor's boxes, one a
// line, and the route's trace lines of the command.
struct LinkFailure : std::runtime_error {
  LinkFailure(const std::string& message) : std::runtime_error(message) {}
  std::vector<std::string> trace;
};

// The link switches of zep-cli (name and value, as --serial DEVICE) for a
// resource string: serial:DEVICE[?baud=N], tcp://HOST:PORT[?baud=N] (a
// serial device server), prologix:DEVICE[?address=N], visa:RESOURCE[?baud=N
// &library=PATH], ni:NAME[?library=PATH] or cec:ADDRESS[?library=PATH];
// refused when it is none of them.
std::vector<GivenSwitch> RouteSwitches(const std::string& resource);

// A generator on the route the link switches name, set up as zep-cli's link
// subcommands set it up, for the commands that follow; its exchanges are
// traced, so a failure tells the lines of its command.
class Generator {
 public:
  explicit Generator(const std::vector<GivenSwitch>& route);
  ~Generator();
  Generator(const Generator&) = delete;
  Generator& operator=(const Generator&) = delete;

  std::string Identify();
  // percent, when set, is told the download's progress.
  void Send(const Waveform& waveform, const std::function<void(int percent)>& percent);
  void Trigger(const std::string& source, const std::optional<std::string>& rate, int fire);
  void Local();
  void SendCommands(const std::string& path);

 private:
  void RunLink(const Step& step);
  std::vector<std::string> TraceSince(long offset) const;

  CliRun run_{true};
  int traceReader_ = -1;
};
