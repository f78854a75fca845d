#include "link/ascii_transfer.h"

#include "app/session.h"

void SendAsciiFile(Session&) {}
