#pragma once

#include <string>

#include "app/menu_table.h"

class MenuBarRole;
struct Session;

// A new run: installs the shell's menu bar in the session and draws the
// empty plot and status panel (the window is the toolkit's).
void StartUp(Session& session);
// Runs the window's menu bar and dispatches each choice until File / Quit
// (or the window's close button) is let through by ConfirmQuit; a file
// dropped on the window is opened.
void RunCommandLoop(Session& session, MenuBarRole& menuBar);
// One menu pick: menu and item indices as the menu bar returns them. The
// menu's first step runs for any item; an item with no row does nothing more.
void DispatchCommand(Session& session, int menu, int item);
// The command named, as if picked from the menu bar.
void DispatchCommand(Session& session, MenuItemId id);
// The waveform file at the path opened as Open opens one, an undo step.
void OpenFileAsUndoStep(Session& session, const std::string& path);
// Redraws everything after the canvas changed size.
void RedrawScreen(Session& session);
