#pragma once

#include <string>
#include <string_view>
#include <vector>

// What goes down the line to a Prologix-compatible GPIB controller.

// One data message: every CR, LF, ESC and '+' preceded by ESC (else the
// adapter would end the message early or take it for its own command), and
// the line feed that ends it. The generator receives the bytes as given,
// with EOI on the last one.
std::string AdapterMessage(std::string_view data);

// A controller command ("ver", "addr 19") as the line that sends it.
std::string AdapterCommand(std::string_view command);

// The controller's set-up for the generator at the bus address, after
// "++ver": controller mode, no read-after-write, EOI with the last byte, no
// terminator appended (the NI route sends none either), the end-of-reply
// mark after EOI, the address.
std::vector<std::string> AdapterSetUpCommands(int address);

// The byte the adapter appends where EOI ended a reply. The generator's
// replies are printable text and line ends, so it never sends this byte.
inline constexpr char AdapterEndOfReply = '\x04';
