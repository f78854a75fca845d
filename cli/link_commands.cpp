#include <utility>

#include "cli/cli_run.h"
#include "cli/link_plan.h"
#include "cli/subcommands.h"
#include "core/program_info.h"
#include "platform/control_text.h"
#include "app/link_rows.h"
#include "link/command_channel.h"
#include "link/route_registry.h"

namespace {

std::vector<SwitchSpec> LinkSwitches(std::vector<SwitchSpec> own = {}) {
  std::vector<SwitchSpec> switches = {
      {"link", 0, "RESOURCE", "the generator by its resource (serial:/dev/ttyUSB0?baud=9600, tcp://HOST:PORT, ...)"},
      {"serial", 0, "DEVICE", "the generator on this serial device (as COM1)"},
      {"baud", 0, "N", "serial speed: 19200, 9600 (default) or 2400"},
      {"gpib-ni", 0, "NAME", "the generator as the NI-488 device NAME (e.g. FG81X)"},
      {"gpib-cec", 0, "ADDRESS", "the generator at this GPIB address behind the CEC card"},
      {"gpib-library", 0, "PATH", "NI-488 compatible library to load (default: the usual names)"},
      {"prologix", 0, "DEVICE", "the generator behind a Prologix-compatible GPIB adapter on DEVICE"},
      {"address", 0, "N", "the generator's bus address behind the adapter, 0 .. 30 (default 19)"},
      {"visa", 0, "RESOURCE", "the generator as a VISA resource (GPIB0::19::INSTR, ASRL/dev/ttyUSB0::INSTR, ...)"},
      {"visa-library", 0, "PATH", "VISA library to load (default: libvisa.so, librsvisa.so)"},
      {"trace", 0, "FILE", "write every exchange with the generator to FILE"},
  };
  for (SwitchSpec& entry : own) switches.push_back(std::move(entry));
  switches.push_back(QuietSwitch());
  return switches;
}

// Sets up the link, then runs the steps; returns the exit code.
int RunOnLink(const char* name, const ParsedSwitches& parsed, std::size_t operands, CliRun& run,
              const std::vector<Step>& steps) {
  if (parsed.operands.size() != operands) {
    return UsageError(name, operands == 0 ? "takes no operand" : "needs one operand");
  }
  Step link;
  const std::string error = PlanLink(parsed, run, link);
  if (!error.empty()) return UsageError(name, error);
  run.Run(link);
  run.Run(steps);
  return 0;
}

int RunSend(const ParsedSwitches& parsed) {
  CliRun run(parsed.Has("quiet"));
  if (parsed.operands.size() == 1) run.Run(OpenStep(parsed.operands[0]));
  return RunOnLink("send", parsed, 1, run, {Step{{}, {}, "", {}, SendWaveformRow}});
}

int RunTrigger(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("trigger", "needs one SOURCE");
  Step step;
  const std::string error = PlanTrigger(parsed.operands[0], parsed, step);
  if (!error.empty()) return UsageError("trigger", error);
  CliRun run(parsed.Has("quiet"));
  return RunOnLink("trigger", parsed, 1, run, {step});
}

int RunRate(const ParsedSwitches& parsed) {
  CliRun run(parsed.Has("quiet"));
  const std::string rate = parsed.operands.empty() ? "" : parsed.operands[0];
  // The generator's rate is set without a waveform (the editor's menu
  // offers the command only with one).
  return RunOnLink("rate", parsed, 1, run,
                   {Step{{{PromptId::SampleRate, rate, rate}}, {}, "", {}, SampleRateRow}});
}

int RunLocal(const ParsedSwitches& parsed) {
  CliRun run(parsed.Has("quiet"));
  return RunOnLink("local", parsed, 0, run, {Step{{}, {}, "", {}, EnableLocalRow}});
}

int RunAscii(const ParsedSwitches& parsed) {
  CliRun run(parsed.Has("quiet"));
  const std::string file = parsed.operands.empty() ? "" : parsed.operands[0];
  return RunOnLink("ascii", parsed, 1, run, {Step{{}, {}, file, {}, AsciiFileRow}});
}

int RunIdn(const ParsedSwitches& parsed) {
  CliRun run(parsed.Has("quiet"));
  const int code = RunOnLink("idn", parsed, 0, run, {Step{{}, {}, "", {}, IdentityRow}});
  if (code != 0) return code;
  // A GPIB reply keeps the generator's line end; the identity is printed
  // as one line on every route, with whatever else the generator sent
  // escaped, so it cannot drive the terminal.
  std::string identity = ReplyString(run.session.link.identityText);
  while (!identity.empty() && (identity.back() == '\n' || identity.back() == '\r')) identity.pop_back();
  return WriteStandardOutput("zep-cli", EscapeControls(identity) + "\n");
}

// The help's lines on the routes: the switches, then the resources --link
// takes, one line for each route.
const char* RouteHelp() {
  static const std::string text = [] {
    std::string help =
        "The generator is reached as the RS232/GPIB form sets it up: --serial with\n"
        "--baud, or --gpib-ni, or --gpib-cec (with --gpib-library for these two), or\n"
        "--prologix with --address, or --visa (with --baud for a serial resource and\n"
        "--visa-library). A serial device may be tcp://HOST:PORT, a serial device\n"
        "server; its line is taken to run at --baud, or at N of tcp://HOST:PORT?baud=N\n"
        "(also for --prologix), and a download ends once that line has carried it.\n"
        "--link RESOURCE names the route and its settings in one, as one of:\n";
    for (const std::unique_ptr<Route>& route : MakeRoutes()) help.append("  ").append(route->ResourceHelp()) += "\n";
    return help;
  }();
  return text.c_str();
}

}  // namespace

std::vector<Subcommand> LinkSubcommands() {
  const char* route = RouteHelp();
  return {
      {"send", "FILE", "download a waveform file to the generator (Send Data / Waveform)", LinkSwitches(), route,
       RunSend},
      {"trigger", "SOURCE", "set the trigger source (Trigger menu)",
       LinkSwitches({{"rate", 0, "HZ", "internal trigger rate, 0.001 .. 10000 Hz (default 1000.0)"},
                     {"fire", 0, "N", "mouse: press TRIGGER! N times, 0 .. 99999 (default 0)"}}),
       "SOURCE is line, mouse, internal, ext-positive, ext-negative, keypad or none.\n", RunTrigger},
      {"rate", "HZ", "set the sample frequency, 0.001 .. 40000000 Hz", LinkSwitches(), route, RunRate},
      {"local", "", "return the generator to local control (Enable Local)", LinkSwitches(), route, RunLocal},
      {"ascii", "FILE", "send a file of generator commands, one a word, unchecked", LinkSwitches(), route, RunAscii},
      {"idn", "", "print the generator's identification", LinkSwitches(), route, RunIdn},
  };
}
