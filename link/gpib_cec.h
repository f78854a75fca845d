#pragma once

#include <string>
#include <string_view>

struct Session;

// The generator behind a CEC GPIB card, addressed on the bus by number. The
// card's firmware routines are those of platform/cec_card.h; a command
// text always travels as data, apart from the bus messages, whatever its
// length or the characters in it.

// Looks for the card; with it found, sets linkReady, initialises the card
// and clears the bus ("IFC DCL"); without it, clears linkReady.
void FindCecCard(Session& session);
// Addresses the generator as listener and sends the text as data, EOI on
// its last byte, no terminator.
void CecSendCommand(Session& session, int address, const std::string& text);
// Addresses the generator as talker and receives its reply into replyText,
// at most 49 characters.
void CecReadReply(Session& session, int address);
// Addresses the generator as listener, before CecSendArray.
void CecAddressListener(Session& session, int address);
// Sends a block of bytes with EOI on the last; its status is not examined.
void CecSendArray(Session& session, std::string_view block);
// Passes bus messages ("REN" and the like) to the card and reports its status.
void CecTransmitBusMessages(Session& session, int address, const std::string& messages);
// Reports a transmit or receive status: nothing for 0; for a bus time-out
// (8) "GPIB Timeout or FG81X not listening" and linkReady cleared; for any
// other "Error at device <address> : status = <status>".
void ReportCecStatus(Session& session, int address, int status);
