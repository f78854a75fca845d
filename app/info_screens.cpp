#include "app/info_screens.h"

#include "app/session.h"

void ShowAboutBox(Session&) {}
void ShowEmsReport(Session&) {}
void ShowNotes(Session&) {}
