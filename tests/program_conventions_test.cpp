#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "cli_program.h"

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
    EXPECT_EQ(run.out, program.name + " " ZEP_PROJECT_VERSION "\n");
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

TEST(ZepProgram, RefusesWhatItDoesNotTakeWithAHint) {
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::vector<Case> cases{
      {{"--comm1", "X"}, "zep: unknown switch --comm1\nTry 'zep --help'.\n"},
      {{"-platform", "offscreen", "wave.wav"}, "zep: unexpected argument wave.wav\nTry 'zep --help'.\n"},
      {{"--com1"}, "zep: --com1 needs a value\nTry 'zep --help'.\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult run = RunProgram(ZEP_BINARY_DIR "/zep", c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments[0];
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
      {{"/platform"}, {}, "unexpected argument /platform"},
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
}

}  // namespace
