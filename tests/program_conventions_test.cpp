#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "core/version.h"
#include "cli_program.h"
#include "support/sim_gpib_bench.h"

// What every program of the project does as a command-line tool: its
// version, its refusal of switches it does not know, its output checked.

namespace {

struct Program {
  std::string name;
  std::string path;
};

const std::vector<Program> kPrograms{{"zep", ZEP_BINARY_DIR "/zep"},
                                     {"zep-cli", ZEP_BINARY_DIR "/cli/zep-cli"},
                                     {"fg81x-sim", ZEP_BINARY_DIR "/sim/fg81x-sim"}};

TEST(Programs, VersionNamesTheProgramAndTheProjectVersion) {
  for (const Program& program : kPrograms) {
    const ProgramResult run = RunProgram(program.path, {"--version"}, "", {{"DISPLAY", ""}});
    EXPECT_EQ(run.exitCode, 0) << program.name << run.err;
    EXPECT_EQ(run.out, program.name + " " ZEP_VERSION "\n");
    EXPECT_EQ(run.err, "");
  }
}

TEST(Programs, HelpOrVersionIntoAFullOutputFails) {
  TempDir dir;
  for (const Program& program : kPrograms) {
    for (const char* option : {"--help", "--version"}) {
      const std::string command = program.path + " " + option + " >/dev/full 2>" + (dir / "err");
      const int status = std::system(command.c_str());
      ASSERT_TRUE(WIFEXITED(status)) << command;
      EXPECT_EQ(WEXITSTATUS(status), 1) << command;
      EXPECT_EQ(ReadText(dir / "err"), program.name + ": standard output: No space left on device\n") << command;
    }
  }
}

// What a zep-cli subcommand prints as its result is its work: when standard
// output cannot take it, the run fails.
TEST(CliProgram, AResultPrintedIntoAFullOutputFails) {
  TempDir dir;
  const std::string wave = dir / "wave.wav";
  ASSERT_EQ(RunZepCli({"make", "sine", "--points", "100", "--periods", "2", "--vpp", "2", "-o", wave}).exitCode, 0);
  const std::vector<std::string> commands{
      "ports",
      "idn --gpib-ni FG81X -q --gpib-library " + SimNi488Library,
      "export " + wave,
      "spectrum " + wave,
      "spectrum --json " + wave,
  };
  for (const std::string& arguments : commands) {
    const std::string command = ZepCli + " " + arguments + " >/dev/full 2>" + (dir / "err");
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 1) << command;
    EXPECT_NE(ReadText(dir / "err").find("No space left on device"), std::string::npos) << command;
  }
}

// The switches a help text names: words of one or two dashes and letters.
std::set<std::string> SwitchesIn(const std::string& help) {
  static const std::regex kSwitch(R"((^|[\s\[(|,])(--?[a-z][a-z0-9-]*))");
  std::set<std::string> switches;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), kSwitch); it != std::sregex_iterator(); ++it) {
    switches.insert((*it)[2]);
  }
  return switches;
}

// True when the manual page's source names the switch, its dashes escaped
// as roff writes them, as a whole word.
bool PageNames(const std::string& page, const std::string& name) {
  std::string escaped;
  for (const char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
  for (std::size_t at = page.find(escaped); at != std::string::npos; at = page.find(escaped, at + 1)) {
    const std::size_t end = at + escaped.size();
    const bool wordEnds = end == page.size() || !(std::isalnum(static_cast<unsigned char>(page[end])) ||
                                                  page.compare(end, 2, "\\-") == 0);
    if (wordEnds) return true;
  }
  return false;
}

TEST(Programs, TheManualPagesNameEverySwitchOfTheirHelp) {
  for (const Program& program : kPrograms) {
    std::string help = RunProgram(program.path, {"--help"}).out;
    std::vector<std::string> subcommands;
    if (program.name == "zep-cli") {
      // The overview lists the subcommands, one a line, after its heading.
      static const std::regex kSubcommand(R"(\n  ([a-z]+) )");
      const std::string list = help.substr(0, help.find("\n\n", help.find("Subcommands:")));
      for (auto it = std::sregex_iterator(list.begin(), list.end(), kSubcommand); it != std::sregex_iterator(); ++it) {
        subcommands.push_back((*it)[1]);
      }
      for (const std::string& subcommand : subcommands) help += RunProgram(program.path, {subcommand, "--help"}).out;
    }
    const std::string page = ReadText(ZEP_SOURCE_DIR "/packaging/" + program.name + ".1");
    ASSERT_FALSE(page.empty()) << program.name;
    for (const std::string& name : SwitchesIn(help)) {
      EXPECT_TRUE(PageNames(page, name)) << "packaging/" << program.name << ".1 does not describe " << name;
    }
    for (const std::string& subcommand : subcommands) {
      EXPECT_TRUE(page.find("\n.BI " + subcommand + " ") != std::string::npos ||
                  page.find("\n.B " + subcommand + "\n") != std::string::npos)
          << "packaging/zep-cli.1 does not describe the subcommand " << subcommand;
    }
  }
}

TEST(ZepProgram, RefusesWhatItDoesNotTakeWithAHint) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"--comm1", "X"}, "zep: unknown switch --comm1\nTry 'zep --help'.\n"},
      {{"-platform", "offscreen", "wave.wav", "more.wav"}, "zep: unexpected argument more.wav\nTry 'zep --help'.\n"},
      {{"--com1"}, "zep: --com1 needs a value\nTry 'zep --help'.\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult run = RunProgram(ZEP_BINARY_DIR "/zep", c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments[0];
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// The editor's trace on a FIFO that no program reads is refused at once,
// before any window opens.
TEST(ZepProgram, ATraceFifoWithoutReaderIsRefusedAtOnce) {
  TempDir dir;
  const std::string fifo = dir / "wire.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const ProgramResult run = RunProgram(ZEP_BINARY_DIR "/zep", {"--trace", fifo, "-platform", "offscreen"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "zep: --trace " + fifo + ": a FIFO that no program reads\n");
}

TEST(SimProgram, RefusesWhatItDoesNotTakeWithAHint) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::string hint = "\nTry 'fg81x-sim --help'.\n";
  const std::vector<Case> cases{
      {{"--pty", "--bogus"}, "fg81x-sim: unknown switch --bogus" + hint},
      {{"--bogus", "--pty"}, "fg81x-sim: unknown switch --bogus" + hint},
      {{"--pty", "--baud"}, "fg81x-sim: --baud needs a value" + hint},
      {{"--pty", "--model", "999"}, "fg81x-sim: --model must be 812 or 817" + hint},
      {{}, "fg81x-sim: one of --pty, --tcp PORT and --device PATH is required" + hint},
      {{"--pty", "--device", "/dev/null"}, "fg81x-sim: one of --pty, --tcp PORT and --device PATH is required" + hint},
      {{"--pty", "--address", "5"}, "fg81x-sim: --address needs --prologix" + hint},
      {{"--pty", "--save", "/tmp"}, "fg81x-sim: --save needs a file, not the directory /tmp" + hint},
  };
  for (const Case& c : cases) {
    const ProgramResult run = RunProgram(ZEP_BINARY_DIR "/sim/fg81x-sim", c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

TEST(ZepCommandLine, HandsQtOnlyItsOwnSwitches) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> toolkit;  // after the program's name
    std::string error;
  };
  const std::vector<Case> cases{
      {{"-platform", "offscreen"}, {"-platform", "offscreen"}, ""},
      {{"--platform", "offscreen", "--reverse"}, {"-platform", "offscreen", "-reverse"}, ""},
      {{"-style=Fusion", "--stylesheet", "look.qss", "-qmljsdebugger=port:1234"},
       {"-style=Fusion", "-stylesheet", "look.qss", "-qmljsdebugger=port:1234"},
       ""},
      {{"--com2", "/dev/pts/4", "-qwindowtitle", "Bench 2"}, {"-qwindowtitle", "Bench 2"}, ""},
      {{"-platform"}, {}, "-platform needs a value"},
      {{"-platform=offscreen"}, {}, "unknown switch -platform=offscreen"},
      {{"-reverse=1"}, {}, "unknown switch -reverse=1"},
      {{"-nosuchswitch"}, {}, "unknown switch -nosuchswitch"},
      {{"/platform", "/other"}, {}, "unexpected argument /other"},
      {{""}, {}, "unexpected argument "},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"zep"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.error, c.error) << c.arguments[0];
    if (!c.error.empty()) continue;
    std::vector<std::string> toolkit{"zep"};
    toolkit.insert(toolkit.end(), c.toolkit.begin(), c.toolkit.end());
    EXPECT_EQ(parsed.toolkitArguments, toolkit) << c.arguments[0];
  }
  EXPECT_EQ(ParseCommandLine({"zep", "--com2", "/dev/pts/4"}).options.com2Device, "/dev/pts/4");
  EXPECT_EQ(ParseCommandLine({"zep", "--trace", "wire.log"}).options.traceFile, "wire.log");
  // One waveform file to open at start, wherever it stands among the switches.
  const ParsedCommandLine opening = ParseCommandLine({"zep", "waves/a.wav", "--no-settings", "--settings", "b.conf"});
  EXPECT_EQ(opening.error, "");
  EXPECT_EQ(opening.options.openFile, "waves/a.wav");
  EXPECT_TRUE(opening.options.noSettings);
  EXPECT_EQ(opening.options.settingsFile, "b.conf");
  EXPECT_EQ(ParseCommandLine({"zep", "-platform", "offscreen", "/home/u/x.wav"}).options.openFile, "/home/u/x.wav");
  EXPECT_EQ(ParseCommandLine({"zep"}).options.openFile, "");
}

}  // namespace
