#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Ni488;

// The routines of a CEC GPIB card's firmware, done with the board-level calls
// of an NI-488 library: the card is the board "gpib0". A transmit takes a
// string of bus messages in the firmware's command language, UNT UNL MTA MLA
// TALK n LISTEN n IFC DCL REN, and optionally data bytes, which are passed
// apart from the messages and go out with EOI on the last byte; so no data
// can ever be taken for bus messages. Transmit and receive return the
// firmware's status values.
inline constexpr int CecOk = 0;
inline constexpr int CecTimeout = 8;  // a bus time-out, or no listener
inline constexpr int CecFailed = 1;   // any other failure

// The card's own bus address and level as the program initialises it.
inline constexpr int CecOwnAddress = 0;
inline constexpr int CecSystemController = 0;

struct CecCard {
  Ni488* library = nullptr;
  int board = -1;
};

// One step of a transmit: command bytes for ibcmd, or a board call.
struct BusStep {
  enum Kind { Command, InterfaceClear, RemoteEnable } kind = Command;
  std::string bytes;  // the command bytes of a Command step
};
// The steps of a string of bus messages (words separated by blanks, case as
// written, addresses 0 to 30 in decimal), consecutive command bytes joined;
// nothing when a word is not a bus message.
std::optional<std::vector<BusStep>> ParseBusMessages(std::string_view messages, int ownAddress);

// The board when the library has it and it can be brought on line.
std::optional<CecCard> FindCecBoard(Ni488& library);
// Sets the card's own address and level (0: system controller), EOI on the
// last byte of each write, and the card's bus time-out.
void CecInitialise(const CecCard& card, int ownAddress, int level);
// Executes the bus messages, then sends the data when there is any.
int CecTransmit(const CecCard& card, std::string_view messages,
                std::optional<std::string_view> data = std::nullopt);
// Receives at most text.size() bytes into text (the current length of the
// text given, as the firmware does); text then ends after the count received.
int CecReceive(const CecCard& card, std::string& text, int& count);
// Sends bytes of a block to the addressed listener, with EOI on the last
// one when end is set (the firmware's end flag): a block sent in parts, all
// but the last without EOI, is still one block to the generator.
int CecArrayTransmit(const CecCard& card, std::string_view block, bool end = true);
