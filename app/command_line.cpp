#include "app/command_line.h"

#include <algorithm>
#include <iterator>

namespace {

struct ValueSwitch {
  const char* name;
  std::string ProgramOptions::*field;
};

const ValueSwitch kValueSwitches[] = {
    {"--com1", &ProgramOptions::com1Device},
    {"--com2", &ProgramOptions::com2Device},
    {"--gpib-library", &ProgramOptions::gpibLibrary},
    {"--visa-library", &ProgramOptions::visaLibrary},
    {"--trace", &ProgramOptions::traceFile},
    {"--settings", &ProgramOptions::settingsFile},
};

// The switches Qt's application objects take, without their leading dash.
// Qt reads them with one dash or two; they are handed on with one.
const char* const kQtValueSwitches[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                        "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                        "display", "geometry", "style", "stylesheet"};
const char* const kQtFlags[] = {"reverse", "widgetcount"};
// Taken only as "-name=value".
const char* const kQtJoinedSwitches[] = {"style", "stylesheet", "qmljsdebugger"};

bool Listed(const char* const* first, const char* const* last, const std::string& name) {
  return std::find_if(first, last, [&](const char* entry) { return name == entry; }) != last;
}

// Hands a Qt switch at arguments[i] on (advancing i past its value); false
// when it is none of Qt's, or its value is missing (error says so).
bool TakeQtSwitch(const std::vector<std::string>& arguments, size_t& i, ParsedCommandLine& parsed) {
  const std::string& argument = arguments[i];
  if (argument.size() < 2 || argument[0] != '-') return false;
  const std::string bare = argument.substr(argument[1] == '-' ? 2 : 1);
  const size_t equals = bare.find('=');
  if (equals != std::string::npos) {
    if (!Listed(std::begin(kQtJoinedSwitches), std::end(kQtJoinedSwitches), bare.substr(0, equals))) return false;
    parsed.toolkitArguments.push_back("-" + bare);
    return true;
  }
  if (Listed(std::begin(kQtFlags), std::end(kQtFlags), bare)) {
    parsed.toolkitArguments.push_back("-" + bare);
    return true;
  }
  if (!Listed(std::begin(kQtValueSwitches), std::end(kQtValueSwitches), bare)) return false;
  if (i + 1 >= arguments.size()) {
    parsed.error = argument + " needs a value";
    return false;
  }
  parsed.toolkitArguments.push_back("-" + bare);
  parsed.toolkitArguments.push_back(arguments[++i]);
  return true;
}

// Reads one of the program's own value switches at arguments[i]; false when
// it is none of them, or its value is missing (error says so).
bool TakeValueSwitch(const std::vector<std::string>& arguments, size_t& i, ParsedCommandLine& parsed) {
  const std::string& argument = arguments[i];
  for (const ValueSwitch& option : kValueSwitches) {
    const std::string name = option.name;
    if (argument == name) {
      if (i + 1 >= arguments.size()) {
        parsed.error = name + " needs a value";
        return false;
      }
      parsed.options.*option.field = arguments[++i];
      return true;
    }
    if (argument.rfind(name + "=", 0) == 0) {
      parsed.options.*option.field = argument.substr(name.size() + 1);
      return true;
    }
  }
  return false;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  if (!arguments.empty()) parsed.toolkitArguments.push_back(arguments[0]);
  for (size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      parsed.options.help = true;
    } else if (argument == "--version") {
      parsed.options.version = true;
    } else if (argument == "--no-settings") {
      parsed.options.noSettings = true;
    } else if (!argument.empty() && argument[0] != '-' && parsed.options.openFile.empty()) {
      parsed.options.openFile = argument;
    } else if (!TakeValueSwitch(arguments, i, parsed) && !TakeQtSwitch(arguments, i, parsed)) {
      if (parsed.error.empty()) {
        parsed.error = argument.rfind('-', 0) == 0 ? "unknown switch " + argument : "unexpected argument " + argument;
      }
      return parsed;
    }
  }
  return parsed;
}

std::string HelpText() {
  return "Usage: zep [switches] [toolkit switches] [FILE]\n"
         "\n"
         "Edits arbitrary waveforms and drives FG812 and FG817 function generators.\n"
         "FILE, a waveform file, is opened at start.\n"
         "\n"
         "Switches:\n"
         "  --com1 DEVICE         serial device used as COM1 (default /dev/ttyS0);\n"
         "                        tcp://HOST:PORT reaches a serial device server\n"
         "  --com2 DEVICE         serial device used as COM2 (default /dev/ttyS1)\n"
         "  --gpib-library PATH   NI-488 compatible library to load (default: libgpib.so.0,\n"
         "                        libni4882.so, libgpibapi.so, the first one found)\n"
         "  --visa-library PATH   VISA library to load (default: libvisa.so, librsvisa.so,\n"
         "                        the first one found)\n"
         "  --trace FILE          write every exchange with the generator to FILE\n"
         "  --settings FILE       keep the settings in FILE (default\n"
         "                        ~/.config/zep/zep.conf)\n"
         "  --no-settings         start from the defaults and keep no settings\n"
         "  -h, --help            show this text and exit\n"
         "  --version             show the program's version and exit\n"
         "\n"
         "Toolkit switches: Qt's own, handed to it: -platform NAME, -platformpluginpath PATH,\n"
         "-platformtheme NAME, -plugin NAME, -qwindowgeometry WxH+X+Y, -qwindowicon FILE,\n"
         "-qwindowtitle TITLE, -session ID, -display DISPLAY, -geometry WxH+X+Y,\n"
         "-style NAME, -stylesheet FILE, -qmljsdebugger=PORT, -reverse, -widgetcount.\n"
         "Any other switch is refused.\n";
}
