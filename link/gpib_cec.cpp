#include "link/gpib_cec.h"

#include "app/session.h"

void FindCecCard(Session&) {}
void CecSendCommand(Session&, int, const std::string&) {}
void CecReadReply(Session&, int) {}
void CecTransmitBusMessages(Session&, int, const std::string&) {}
