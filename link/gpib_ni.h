#pragma once

#include <string>

struct Session;

// The generator as a device of an NI-488 interface, found by its name.
void OpenNiDevice(Session& session);
void NiSendCommand(Session& session, const std::string& text);
void NiReadReply(Session& session);
// Returns the device to local control (ibloc).
void NiGoToLocal(Session& session);
