#pragma once

#include "link/link_result.h"

struct Session;

// Draws the empty plot and status panel of a new run (the window and the
// menu bar are the toolkit's).
void StartUp(Session& session);
// Runs the menu bar and dispatches each choice until File / Quit.
void RunCommandLoop(Session& session);
// One menu pick: menu and item indices as the menu bar returns them.
void DispatchCommand(Session& session, int menu, int item);
// Brings the enabled state of the waveform and link entries up to date.
void UpdateMenuStates(Session& session);
// After the link's set-up: a device or card not found shows in the menus
// at once, before the form asks anything more.
void FollowLinkSetUp(Session& session, const LinkResult& setUp);
void ToggleWaveformMenus(Session& session);
void ToggleLinkMenus(Session& session);
// Redraws everything after the canvas changed size.
void RedrawScreen(Session& session);
