#include "python/generator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "cli/link_plan.h"
#include "app/link_rows.h"
#include "link/command_channel.h"
#include "link/route_registry.h"

namespace {

// The resource's kinds and the switch each names.
struct RouteKind {
  const char* prefix;
  const char* name;
};
constexpr RouteKind kRouteKinds[] = {{"serial:", "serial"}, {"prologix:", "prologix"}, {"visa:", "visa"},
                                     {"ni:", "gpib-ni"},    {"cec:", "gpib-cec"}};

// The switch a query key names for the route; empty when it belongs to the
// device itself (baud=N of tcp://HOST:PORT?baud=N behind an adapter).
std::string QuerySwitch(const std::string& route, const std::string& key) {
  if (key == "baud" && (route == "serial" || route == "visa")) return "baud";
  if (key == "address" && route == "prologix") return "address";
  if (key == "library" && route == "visa") return "visa-library";
  if (key == "library" && (route == "gpib-ni" || route == "gpib-cec")) return "gpib-library";
  return "";
}

}  // namespace

std::vector<GivenSwitch> RouteSwitches(const std::string& resource) {
  // A serial device server is reached as a serial device, query and all.
  if (resource.rfind("tcp://", 0) == 0) return {{"serial", resource}};
  for (const RouteKind& kind : kRouteKinds) {
    if (resource.rfind(kind.prefix, 0) != 0) continue;
    std::string device = resource.substr(std::string(kind.prefix).size());
    std::vector<GivenSwitch> switches;
    const std::size_t question = device.find('?');
    std::string kept;
    if (question != std::string::npos) {
      for (const std::string& pair : SplitValue(device.substr(question + 1), '&')) {
        const std::size_t equals = pair.find('=');
        const std::string key = pair.substr(0, equals);
        const std::string name = QuerySwitch(kind.name, key);
        if (name.empty()) {
          kept += (kept.empty() ? "?" : "&") + pair;
        } else if (equals == std::string::npos) {
          throw Refusal(resource + ": " + key + " needs a value");
        } else {
          switches.push_back({name, pair.substr(equals + 1)});
        }
      }
      device = device.substr(0, question) + kept;
    }
    if (device.empty()) throw Refusal(resource + ": names no device");
    switches.insert(switches.begin(), {kind.name, device});
    return switches;
  }
  // The routes added since (rfc2217://HOST:PORT ...) take their resource
  // whole, as zep-cli's --link does.
  if (RouteRegistry().Claiming(resource) != nullptr) return {{"link", resource}};
  throw Refusal(resource +
                ": not a resource (serial:DEVICE, tcp://HOST:PORT, prologix:DEVICE, visa:RESOURCE, ni:NAME, cec:ADDRESS)");
}

Generator::Generator(const std::vector<GivenSwitch>& route) {
  ParsedSwitches parsed;
  parsed.given = route;
  // Without a trace file of the caller's, the trace goes to a file nobody
  // else sees, read back for the lines of a failure.
  std::string unnamed;
  if (!parsed.Has("trace")) {
    unnamed = (std::filesystem::temp_directory_path() / "zep-trace-XXXXXX").string();
    traceReader_ = mkstemp(unnamed.data());
    if (traceReader_ >= 0) parsed.given.push_back({"trace", unnamed});
  }
  Step link;
  std::string error;
  try {
    error = PlanLink(parsed, run_, link);
  } catch (...) {
    if (!unnamed.empty()) unlink(unnamed.c_str());
    throw;
  }
  if (!unnamed.empty()) unlink(unnamed.c_str());
  if (!error.empty()) throw Refusal(error);
  if (parsed.Has("trace") && unnamed.empty()) {
    // Read back only from a plain file: a FIFO's reader would take the lines.
    struct stat status {};
    if (stat(parsed.Value("trace").c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
      traceReader_ = open(parsed.Value("trace").c_str(), O_RDONLY | O_CLOEXEC);
    }
  }
  RunLink(link);
}

Generator::~Generator() {
  if (traceReader_ >= 0) close(traceReader_);
}

void Generator::RunLink(const Step& step) {
  const long start = traceReader_ >= 0 ? lseek(traceReader_, 0, SEEK_END) : 0;
  try {
    run_.Run(step);
  } catch (LinkFailure& failure) {
    failure.trace = TraceSince(start);
    throw;
  }
}

std::vector<std::string> Generator::TraceSince(long offset) const {
  std::vector<std::string> lines;
  if (traceReader_ < 0 || offset < 0) return lines;
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = pread(traceReader_, buffer, sizeof buffer, offset)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
    offset += got;
  }
  lines = SplitValue(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string Generator::Identify() {
  RunLink(Step{{}, {}, "", {}, IdentityRow});
  std::string identity = ReplyString(run_.session.link.identityText);
  while (!identity.empty() && (identity.back() == '\n' || identity.back() == '\r')) identity.pop_back();
  return identity;
}

void Generator::Send(const Waveform& waveform, const std::function<void(int)>& percent) {
  run_.session.waveform = waveform;
  run_.toolkit.percentSink = percent;
  try {
    RunLink(Step{{}, {}, "", {}, SendWaveformRow});
  } catch (...) {
    run_.toolkit.percentSink = {};
    throw;
  }
  run_.toolkit.percentSink = {};
}

void Generator::Trigger(const std::string& source, const std::optional<std::string>& rate, int fire) {
  ParsedSwitches parsed;
  if (rate) parsed.given.push_back({"rate", *rate});
  if (fire > 0) parsed.given.push_back({"fire", std::to_string(fire)});
  Step step;
  const std::string error = PlanTrigger(source, parsed, step);
  if (!error.empty()) throw Refusal(error);
  RunLink(step);
}

void Generator::Local() { RunLink(Step{{}, {}, "", {}, EnableLocalRow}); }

void Generator::SendCommands(const std::string& path) { RunLink(Step{{}, {}, path, {}, AsciiFileRow}); }
