#pragma once

#include <string>

struct Session;

// The generator behind a CEC GPIB card, addressed on the bus by number.
void FindCecCard(Session& session);
void CecSendCommand(Session& session, int address, const std::string& text);
void CecReadReply(Session& session, int address);
// Passes bus messages ("REN" and the like) to the card and reports its status.
void CecTransmitBusMessages(Session& session, int address, const std::string& messages);
