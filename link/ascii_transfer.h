#pragma once

struct Session;

// Sending a text file of generator commands.
void SendAsciiFile(Session& session);
