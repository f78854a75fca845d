#pragma once

#include "display/view_marks.h"
#include "model/plot_window.h"

class Toolkit;
class WaveformView;

// The window steps of the Zoom menu that need no input.
enum class ZoomStep { In, Out, Right, Left, Full };

// The window a step makes of the window shown, for a waveform of pointCount
// points. Halvings and quarterings truncate. Windows narrower than 16 points
// are not made smaller, so no step gives a window below 8 points; a step that
// would leave the waveform is clipped or keeps the window as it is.
PlotWindow SteppedWindow(ZoomStep step, PlotWindow window, int pointCount);

// The Zoom menu, on a waveform of pointCount points. Each command takes the
// drawn trace off the screen and draws the new window (possibly the old one).
// The window a step makes of the one shown.
void ShowZoomStep(ZoomStep step, int pointCount, PlotWindow shown, WaveformView& view);
// Asks the lower and the upper limit until they make a window of at least
// 8 points, the selection's ends offered as defaults, with the old trace in
// sight; Esc keeps the window.
void AskZoomWindow(Toolkit& toolkit, int pointCount, const ViewWindow& window, PointRange selection,
                   WaveformView& view);
// The selection, at least MinPoints wide around its middle; nothing without
// a selection.
void ShowSelection(PointRange selection, int pointCount, WaveformView& view);
