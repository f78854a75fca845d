#pragma once

struct Session;

// The Other menu: about box, expanded-memory report, notes.
void ShowAboutBox(Session& session);
void ShowEmsReport(Session& session);
void ShowNotes(Session& session);
