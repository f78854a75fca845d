#pragma once

#include <string>
#include <vector>

// The program's own switches; every other argument is handed to the toolkit.
struct ProgramOptions {
  std::string com1Device = "/dev/ttyS0";
  std::string com2Device = "/dev/ttyS1";
  std::string gpibLibrary;  // empty: the usual NI-488 libraries in turn
  bool help = false;
};

struct ParsedCommandLine {
  ProgramOptions options;
  std::vector<std::string> toolkitArguments;  // the program name first
  std::string error;                          // empty when the line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text `zep --help` prints.
std::string HelpText();
