#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "link/line_io.h"

class Os;
class SerialDevice;

// A Prologix-compatible GPIB controller on a serial line (its USB serial
// port, or tcp://HOST:PORT for its LAN version) with the generator on its
// bus. The generator receives exactly the bytes it receives on the NI
// route: each message with EOI on its last byte and no terminator. Every
// wait is bounded by AdapterTimeoutSeconds on the given clock.
inline constexpr int AdapterTimeoutSeconds = 3;
// The longest reply kept, as on the NI route.
inline constexpr std::size_t AdapterReplyLength = 45;

class GpibAdapter {
 public:
  GpibAdapter(SerialDevice& line, Os& clock) : line_(line), clock_(clock) {}

  // Opens the device, asks "++ver" and sets the controller up for the
  // generator at the bus address. Empty on success (version then holds the
  // answer), else what went wrong, for the user. beforeCommands, when
  // given, runs once the line is open, before the first command: the end
  // of a message cut short must reach the adapter before anything else.
  std::string Open(const std::string& device, int address, std::string& version,
                   const std::function<void()>& beforeCommands = {});

  // One message: the data bytes, escaped, ended with EOI.
  LineResult Send(std::string_view data) { return SendPart(data, true); }
  // A part of a message, escaped; the last part ends it (EOI with its last
  // byte). taken, when given, gets the count of the part's bytes whose
  // escaped form went out whole.
  LineResult SendPart(std::string_view data, bool last, std::size_t* taken = nullptr);
  // The same, following the wire: it waits until the line holds no more
  // than a part (SerialDevice::Unsent), and the last part is done once the
  // line has carried it.
  LineResult SendPacedPart(std::string_view data, bool last, std::size_t* taken = nullptr);
  // Asks the generator to talk and reads its reply up to EOI: the bytes as
  // the generator sent them from the first that is not a line end, at most
  // AdapterReplyLength. A reply of line ends only is asked for again, within
  // the one time limit.
  LineResult Read(std::string& reply);
  // Go To Local ("++loc").
  LineResult GoToLocal();
  // Addresses another device on the bus ("++addr N").
  LineResult Address(int address);

 private:
  LineResult Command(std::string_view command);

  SerialDevice& line_;
  Os& clock_;
};
