#pragma once

#include "display/zoom.h"

struct Session;

// What the mouse does to the plot while the menu bar waits. A new window is
// shown the way the zoom commands show one (the trace taken off, the frame
// redrawn, the new window drawn); like them it takes no undo step. Nothing
// happens without a drawn trace. Pixels are canvas pixels.

// Shows the window, when it differs from the one on the screen.
void ShowWindow(Session& session, PlotWindow window);
// A wheel turn at pixel column x: zooms in (notches > 0) or out around the
// point under it.
void WheelAt(Session& session, int x, double notches);
// A drag dx pixels to the right from where the window `start` was shown:
// the points follow the mouse.
void PanFrom(Session& session, PlotWindow start, int dx);
// The window of the same width starting at point `first` (the scroll bar).
void ScrollTo(Session& session, int first);

// Selects the points drawn between two pixel columns.
void SelectBetween(Session& session, int xa, int xb);
void ClearSelection(Session& session);
// Puts a cursor on the point drawn at pixel column x: the first cursor not
// yet placed, else the nearer of the two.
void PlaceCursorAt(Session& session, int x);
// Puts cursor 0 or 1 on the point drawn at pixel column x.
void PlaceCursor(Session& session, int which, int x);
