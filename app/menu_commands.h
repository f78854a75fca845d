#pragma once

#include <string>

#include "link/link_result.h"

struct Session;

// The steps of the dispatch table that the shell does around the commands of
// the lower layers.

// Edit's first step: takes the trace off the screen before the points or the
// window change.
void RefreshBeforeEdit(Session& session);

void NewWaveform(Session& session);
void OpenWaveform(Session& session);
// File / " Recent ": a recent file, loaded and shown as Open shows it.
void OpenRecent(Session& session);
// The waveform file at a path (given on the command line, or dropped on the
// window), loaded and shown as Open shows it.
void OpenWaveformAt(Session& session, const std::string& path);
void SaveWaveform(Session& session);
// File / Quit and the window's close button: true when the program may end.
// With changes not yet saved it asks first: Save (the program ends once the
// save went through), Discard, or Cancel (and Esc), which keeps it running.
bool ConfirmQuit(Session& session);

// Redraw: the full view.
void RedrawFullView(Session& session);

// The warning before the file goes out unchecked, then the transfer.
void SendAscii(Session& session);

// A command on the generator link as the menu runs it: the command has
// shown its boxes, and the editor goes on whatever the result.
template <LinkResult (*LinkCommand)(Session&)>
void OnLink(Session& session) {
  LinkCommand(session);
}

// After the link's set-up: a device or card not found shows in the menus at
// once, before the form asks anything more.
void FollowLinkSetUp(Session& session, const LinkResult& setUp);
// The link settings form, the menus following its set-up.
void SetUpLink(Session& session);
