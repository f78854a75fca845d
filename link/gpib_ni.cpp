#include "link/gpib_ni.h"

#include "app/session.h"

void OpenNiDevice(Session&) {}
void NiSendCommand(Session&, const std::string&) {}
void NiReadReply(Session&) {}
void NiGoToLocal(Session&) {}
