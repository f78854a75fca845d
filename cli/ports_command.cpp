#include <string>

#include "cli/subcommands.h"
#include "core/program_info.h"
#include "core/program_options.h"
#include "platform/control_text.h"
#include "platform/serial_ports.h"

namespace {

int RunPorts(const ParsedSwitches& parsed) {
  if (!parsed.operands.empty()) return UsageError("ports", "takes no operands");
  const ProgramOptions defaults;
  std::string lines;
  for (const SerialPort& port : ListSerialPorts(defaults.com1Device, defaults.com2Device)) {
    // The names and the USB maker and product come from the devices.
    lines += EscapeControls(SerialPortLine(port)) + "\n";
  }
  return WriteStandardOutput("zep-cli", lines);
}

}  // namespace

Subcommand PortsSubcommand() {
  return {"ports", "", "list the machine's serial ports", {},
          "One port a line, as the editor's link form offers them: the devices of\n"
          "COM1 and COM2, the stable /dev/serial/by-id names (with the USB maker and\n"
          "product, and the tty they lead to), then the ttyUSB, ttyACM and ttyS\n"
          "devices no stable name leads to. Any of them, or tcp://HOST:PORT for a\n"
          "serial device server, may follow --serial or --prologix.\n",
          RunPorts};
}
