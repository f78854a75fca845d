#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Telnet (RFC 854) as serial device servers speak it (ser2net's telnet
// mode, RFC 2217 access servers): the byte stream's commands, the options a
// serial line needs (BINARY, SUPPRESS-GO-AHEAD, COM-PORT-OPTION) and the
// COM-PORT-OPTION requests that set the far line. Plain functions and state
// machines; no input or output.
namespace telnet {

// Command bytes.
inline constexpr unsigned char Iac = 255;
inline constexpr unsigned char Dont = 254;
inline constexpr unsigned char Do = 253;
inline constexpr unsigned char Wont = 252;
inline constexpr unsigned char Will = 251;
inline constexpr unsigned char Sb = 250;
inline constexpr unsigned char Se = 240;
// Options.
inline constexpr unsigned char Binary = 0;
inline constexpr unsigned char Echo = 1;
inline constexpr unsigned char SuppressGoAhead = 3;
inline constexpr unsigned char ComPortOption = 44;

// Data as it goes on the connection: every 0xFF doubled, and where the data
// are not sent in binary a CR followed by NUL, as the network virtual
// terminal has it.
std::string EscapeData(std::string_view data, bool binary);

// IAC verb option.
std::string OptionCommand(unsigned char verb, unsigned char option);
// IAC SB option payload IAC SE, 0xFF in the payload doubled.
std::string Subnegotiation(unsigned char option, std::string_view payload);

// What arrives besides data: an option command (verb WILL, WONT, DO or
// DONT), or a subnegotiation (verb SB) with its payload.
struct Command {
  unsigned char verb = 0;
  unsigned char option = 0;
  std::string payload;
  bool operator==(const Command&) const = default;
};

// Separates the data from the commands in a received stream, whose
// commands may be split anywhere between two reads: what it is given is
// taken up where the last call left off. Other commands (NOP, GA, AYT ...)
// are dropped. A subnegotiation's payload keeps at most
// MaxSubnegotiationBytes; the rest of a longer one is dropped.
inline constexpr std::size_t MaxSubnegotiationBytes = 64;
class Decoder {
 public:
  // Whether the peer sends its data in binary; otherwise a NUL after CR is
  // dropped.
  void SetBinary(bool binary) { binary_ = binary; }
  // Appends the data bytes of received to data and its commands to
  // commands.
  void Take(std::string_view received, std::string& data, std::vector<Command>& commands);

 private:
  enum class State { Data, DataAfterCr, Iac, Option, SubOption, Sub, SubIac };
  State state_ = State::Data;
  bool binary_ = false;
  unsigned char verb_ = 0;
  Command sub_;
};

// Which side of an option has been agreed (RFC 1143: No, asked for, Yes).
enum class Agreed : std::uint8_t { No, Asked, Yes };

// The options of a client of a serial device server, and the answers to
// the server's option commands so that no loop can start: an option is
// answered only when its state changes. This end does BINARY,
// SUPPRESS-GO-AHEAD and COM-PORT-OPTION, and lets the server do BINARY and
// SUPPRESS-GO-AHEAD; every other option (ECHO among them: an echo would
// be taken for the generator's replies) it refuses.
class Negotiation {
 public:
  // What the client offers on connecting: WILL and DO BINARY, WILL and DO
  // SUPPRESS-GO-AHEAD, WILL COM-PORT-OPTION.
  std::string Offers();
  // The answer to a WILL, WONT, DO or DONT from the server; empty when
  // none is due.
  std::string Answer(unsigned char verb, unsigned char option);
  // This end's and the server's state of an option.
  Agreed Ours(unsigned char option) const { return ours_[option]; }
  Agreed Theirs(unsigned char option) const { return theirs_[option]; }
  // True while an offer has not been answered.
  bool Pending() const;

 private:
  std::array<Agreed, 256> ours_{};
  std::array<Agreed, 256> theirs_{};
};

// COM-PORT-OPTION (RFC 2217): the client's commands; the server answers
// each with its code plus ServerCodeOffset and the value it now has.
enum class ComPort : unsigned char {
  Signature = 0,
  SetBaudRate = 1,
  SetDataSize = 2,
  SetParity = 3,
  SetStopSize = 4,
  SetControl = 5,
  // The server's requests to hold the client's data, and to send again.
  FlowControlSuspend = 8,
  FlowControlResume = 9,
};
inline constexpr unsigned char ServerCodeOffset = 100;
inline constexpr unsigned char ParityNone = 1;
inline constexpr unsigned char StopBits2 = 2;
// SET-CONTROL values.
inline constexpr unsigned char HardwareFlowControl = 3;
inline constexpr unsigned char DtrOn = 8;
inline constexpr unsigned char RtsOn = 11;

// The line a client asks for; baud 0 asks for the speed it has.
struct LineSettings {
  std::uint32_t baud = 0;
  unsigned char dataSize = 8;
  unsigned char parity = ParityNone;
  unsigned char stopSize = StopBits2;
  unsigned char flowControl = HardwareFlowControl;
  bool operator==(const LineSettings&) const = default;
};

// The subnegotiation of one command with its value: four bytes, most
// significant first, for the baud rate, one byte for the others.
std::string ComPortRequest(ComPort command, std::uint32_t value);
// The requests that set the line: baud rate, data size, parity, stop size,
// RTS/CTS flow control; then DTR and RTS on, which a server may leave
// unanswered (a pseudo-terminal has no modem lines).
std::string LineRequests(const LineSettings& line);

// What a server has confirmed of the line so far: the values it answered
// with, and which of them it has answered.
struct ConfirmedLine {
  LineSettings line;
  bool baud = false;
  bool dataSize = false;
  bool parity = false;
  bool stopSize = false;
  bool flowControl = false;
  bool AllSeen() const { return baud && dataSize && parity && stopSize && flowControl; }
};

// Takes what a server's COM-PORT-OPTION subnegotiation confirms of the line
// into confirmed; false when it confirms none of it (a notification, a DTR
// or RTS answer, a malformed payload).
bool TakeConfirmation(std::string_view payload, ConfirmedLine& confirmed);

// The settings asked for (wanted) that the server has not confirmed as
// asked, in words for the user ("9600 baud", "8 data bits", "no parity",
// "2 stop bits", "RTS/CTS flow control", joined by ", "); empty when it has
// confirmed all. A baud of 0 takes any speed the server gives.
std::string Unconfirmed(const LineSettings& wanted, const ConfirmedLine& confirmed);

}  // namespace telnet
