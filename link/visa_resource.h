#pragma once

#include <string_view>
#include <vector>

#include "platform/visa.h"

// How a VISA resource is talked to, from its name: a GPIB instrument
// (GPIB0::19::INSTR) follows the NI route's rules (no terminator, END with
// the last byte, the GPIB reply lengths); a serial port (ASRL...::INSTR) and
// a raw socket (TCPIP0::HOST::PORT::SOCKET, a serial device server) follow
// the serial dialect (a line feed after each command, replies read up to
// the line feed). Other message-based instruments (USB, VXI-11) end their
// messages with END as GPIB does.
enum class VisaResourceKind { Gpib, Serial, Socket, Message };

VisaResourceKind KindOfVisaResource(std::string_view resource);
// True for the kinds that speak the serial dialect.
bool SpeaksSerialDialect(VisaResourceKind kind);

struct VisaSetting {
  ViAttr attribute;
  ViAttrState value;
};

// The attributes a new session gets, in order: the time-out; for a serial
// port the line (baud, 8 data bits, no parity, 2 stop bits, RTS/CTS flow
// control, since VISA's defaults of 9600 baud and no flow control would
// send the block unpaced) with nothing added after a write (we write the
// line feed ourselves); for the serial dialect reads that end at the line
// feed; for the others END with the last byte and no end character.
std::vector<VisaSetting> VisaSessionSettings(VisaResourceKind kind, int baud, int timeoutMilliseconds);
