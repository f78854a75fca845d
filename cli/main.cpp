// zep-cli: the editor's commands from the command line, for scripts and test
// benches. Every subcommand runs the editor's own commands with the answers
// given as switches, so its files and its traffic to the generator are the
// editor's.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/subcommands.h"
#include "core/program_info.h"
#include "platform/control_text.h"

namespace {

std::vector<Subcommand> AllSubcommands() {
  std::vector<Subcommand> all = WaveformSubcommands();
  all.push_back(PlotSubcommand());
  all.push_back(SpectrumSubcommand());
  all.push_back(MeasureSubcommand());
  for (Subcommand& subcommand : LinkSubcommands()) all.push_back(std::move(subcommand));
  all.push_back(PortsSubcommand());
  return all;
}

std::string OverviewText(const std::vector<Subcommand>& subcommands) {
  std::string text =
      "Usage: zep-cli SUBCOMMAND [switches] [operands]\n"
      "\n"
      "Composes, converts and plots waveform files and drives FG812 and FG817\n"
      "function generators with the editor's own commands, without a window and\n"
      "without ever asking anything.\n"
      "\n"
      "Subcommands:\n";
  for (const Subcommand& subcommand : subcommands) {
    const std::string head = std::string(subcommand.name) + " " + subcommand.operands;
    text += "  " + head + std::string(head.size() < 16 ? 16 - head.size() : 1, ' ') + subcommand.summary + "\n";
  }
  text +=
      "\n"
      "zep-cli SUBCOMMAND --help tells more; zep-cli --version prints the version.\n"
      "Messages go to standard error. The exit code is 0 on success, 1 when the\n"
      "editor refused something (its own message is printed), the generator link\n"
      "reported a failure or the output could not be written, 2 for arguments\n"
      "that cannot be used, and 130 when SIGINT stopped a download (it is ended\n"
      "the proper way first, so the generator takes the next command).\n";
  return text;
}

std::string SubcommandHelp(const Subcommand& subcommand) {
  std::vector<SwitchSpec> switches = subcommand.switches;
  switches.push_back({"help", 'h', "", "show this text"});
  std::string summary = subcommand.summary;
  summary[0] = static_cast<char>(summary[0] - 'a' + 'A');
  return "Usage: zep-cli " + std::string(subcommand.name) + " [switches] " + subcommand.operands + "\n\n" + summary +
         ".\n" + subcommand.details + "\nSwitches:\n" + SwitchHelp(switches);
}

}  // namespace

int UsageError(const std::string& name, const std::string& message) {
  std::fprintf(stderr, "zep-cli %s: %s\nTry 'zep-cli %s --help'.\n", name.c_str(), EscapeControls(message).c_str(),
               name.c_str());
  return 2;
}

const SwitchSpec& QuietSwitch() {
  static const SwitchSpec entry{"quiet", 'q', "", "no progress or information on standard error"};
  return entry;
}

const SwitchSpec& OutputSwitch() {
  static const SwitchSpec entry{"output", 'o', "FILE", "where to write (default \"-\": standard output)"};
  return entry;
}

int main(int argc, char** argv) {
  const std::vector<Subcommand> subcommands = AllSubcommands();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) {
    std::fputs(OverviewText(subcommands).c_str(), stderr);
    return 2;
  }
  if (arguments[0] == "--help" || arguments[0] == "-h" || arguments[0] == "help") {
    return WriteStandardOutput("zep-cli", OverviewText(subcommands));
  }
  if (arguments[0] == "--version") return WriteStandardOutput("zep-cli", VersionLine("zep-cli"));
  for (const Subcommand& subcommand : subcommands) {
    if (arguments[0] != subcommand.name) continue;
    const ParsedSwitches parsed =
        ParseSwitches(std::vector<std::string>(arguments.begin() + 1, arguments.end()), subcommand.switches);
    if (parsed.help) return WriteStandardOutput("zep-cli", SubcommandHelp(subcommand));
    if (!parsed.error.empty()) return UsageError(subcommand.name, parsed.error);
    // An exception never ends the program with an abort: an allocation that
    // fails is a refusal like any other. A refusal ends the run here.
    try {
      try {
        return subcommand.run(parsed);
      } catch (const std::bad_alloc&) {
        Fail(std::strerror(ENOMEM));
      } catch (const std::exception& error) {
        Fail(error.what());
      }
    } catch (const CliExit& exit) {
      return exit.code;
    }
  }
  std::fprintf(stderr, "zep-cli: unknown subcommand %s\nTry 'zep-cli --help'.\n", EscapeControls(arguments[0]).c_str());
  return 2;
}
