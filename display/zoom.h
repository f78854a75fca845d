#pragma once

struct Session;

// A window of the waveform: the points first .. end-1.
struct PlotWindow {
  int first = 0;
  int end = 0;
  friend bool operator==(const PlotWindow&, const PlotWindow&) = default;
};

// The window steps of the Zoom menu that need no input.
enum class ZoomStep { In, Out, Right, Left, Full };

// The window a step makes of the window shown, for a waveform of pointCount
// points. Halvings and quarterings truncate. Windows narrower than 16 points
// are not made smaller, so no step gives a window below 8 points; a step that
// would leave the waveform is clipped or keeps the window as it is.
PlotWindow SteppedWindow(ZoomStep step, PlotWindow window, int pointCount);

// The Zoom menu. Each command takes the drawn trace off the screen and
// draws the new window (possibly the old one).
// Asks the lower and the upper limit until they make a window of at least
// 8 points, the selection's ends offered as defaults, with the old trace in
// sight; Esc keeps the window.
void ZoomWindow(Session& session);
void ZoomIn(Session& session);
void ZoomOut(Session& session);
void PanRight(Session& session);
void PanLeft(Session& session);
void FullView(Session& session);
// The selection, at least MinPoints wide around its middle.
void ZoomToSelection(Session& session);
