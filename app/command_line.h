#pragma once

#include <string>
#include <vector>

#include "core/program_options.h"

struct ParsedCommandLine {
  ProgramOptions options;
  std::vector<std::string> toolkitArguments;  // the program name first
  std::string error;                          // empty when the line was understood
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The text `zep --help` prints.
std::string HelpText();
