#pragma once

#include <string>

struct Session;

// The generator as a device of an NI-488 interface, found by its configured
// name (session.link.settings.deviceName); the device's bus address, time-out
// and end-of-string mode are those of the interface's own configuration.
// Without a loaded library the device is simply not found.

// Finds the device (ibfind) and clears it (ibclr), with a note when both
// work; linkReady follows, and when the name is unknown the menus follow at
// once.
void OpenNiDevice(Session& session);
// Writes the text's bytes, without terminator. A failed write shows
// "Cannot ibwrt to fg81X" and clears linkReady.
void NiSendCommand(Session& session, const std::string& text);
// Reads at most 45 bytes; replyText becomes exactly the bytes received.
void NiReadReply(Session& session);
// Returns the device to local control (ibloc); its status is not examined.
void NiGoToLocal(Session& session);

