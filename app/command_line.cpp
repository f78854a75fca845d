#include "app/command_line.h"

namespace {

struct ValueSwitch {
  const char* name;
  std::string ProgramOptions::*field;
};

const ValueSwitch kValueSwitches[] = {
    {"--com1", &ProgramOptions::com1Device},
    {"--com2", &ProgramOptions::com2Device},
    {"--gpib-library", &ProgramOptions::gpibLibrary},
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (i == 0) {
      parsed.toolkitArguments.push_back(argument);
      continue;
    }
    if (argument == "--help" || argument == "-h") {
      parsed.options.help = true;
      continue;
    }
    bool matched = false;
    for (const ValueSwitch& option : kValueSwitches) {
      const std::string name = option.name;
      if (argument == name) {
        if (i + 1 >= arguments.size()) {
          parsed.error = name + " needs a value";
          return parsed;
        }
        parsed.options.*option.field = arguments[++i];
        matched = true;
      } else if (argument.rfind(name + "=", 0) == 0) {
        parsed.options.*option.field = argument.substr(name.size() + 1);
        matched = true;
      }
      if (matched) break;
    }
    if (!matched) parsed.toolkitArguments.push_back(argument);
  }
  return parsed;
}

std::string HelpText() {
  return "Usage: zep [switches] [toolkit switches]\n"
         "\n"
         "Edits arbitrary waveforms and drives FG812 and FG817 function generators.\n"
         "\n"
         "Switches:\n"
         "  --com1 DEVICE         serial device used as COM1 (default /dev/ttyS0)\n"
         "  --com2 DEVICE         serial device used as COM2 (default /dev/ttyS1)\n"
         "  --gpib-library PATH   NI-488 compatible library to load (default: libgpib.so.0,\n"
         "                        libni4882.so, libgpibapi.so, the first one found)\n"
         "  -h, --help            show this text and exit\n"
         "\n"
         "Toolkit switches such as -platform NAME are handed to Qt unchanged.\n";
}
