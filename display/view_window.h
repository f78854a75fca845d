#pragma once

#include <optional>

#include "display/layout.h"
#include "display/view_marks.h"
#include "display/zoom.h"
#include "platform/plot_control.h"

// Pure arithmetic of the mouse on the plot: where a pixel lies among the
// points of the window, and the windows that wheel turns and drags make.
// Windows keep the rules of the zoom commands: at least MinPoints wide (or
// the whole waveform when shorter), never past either end.

// The fractional point position at pixel column x (clamped to the plot), on
// the scale the grid's divisions run: a long trace spreads its n points over
// the plot width, a short one its n - 1 gaps.
double PointPosition(int x, const ScreenLayout& layout, PlotWindow window);
// Points per pixel column of the window on the plot.
double PointsPerPixel(const ScreenLayout& layout, PlotWindow window);

// The pixel column where point `index` is drawn (the nearest column for a
// point a long trace skips); nullopt outside the window.
std::optional<int> PointPixelX(int index, const ScreenLayout& layout, PlotWindow window);
// The same for a fractional point position inside the window (a time
// between two points), by the same arithmetic.
int PositionPixelX(double position, const ScreenLayout& layout, PlotWindow window);

// The window after a wheel turn of `notches` (positive: in, each notch a
// fifth narrower; negative: out), with the point position `anchor` keeping
// its place across the plot. Every turn changes the width by a point at
// least, until a limit holds it.
PlotWindow WheelWindow(PlotWindow window, int pointCount, double anchor, double notches);
// The window moved by `points` (positive: towards the end), same width,
// stopped at either end.
PlotWindow ShiftedWindow(PlotWindow window, int pointCount, int points);
// The window that shows the selection: the selection itself, widened to
// MinPoints around its middle when narrower, kept within the waveform.
PlotWindow SelectionWindow(PointRange selection, int pointCount);

// The points drawn at two pixel columns (each clamped to the plot) and all
// between; empty when the window holds no point.
PointRange RangeBetweenPixels(int xa, int xb, const ScreenLayout& layout, PlotWindow window, int pointCount);
// The selection cut to a waveform of pointCount points, and cursors beyond
// it taken off.
void ClipMarks(ViewMarks& marks, int pointCount);
// The marks after a command took the waveform from `before` to `after`
// points: kept while the count stays, clipped when an edit shortened the
// waveform, cleared when anything else changed the count (a new waveform).
void KeepMarks(ViewMarks& marks, int before, int after, bool edit);
// Puts cursor 0 or 1 on the point; which -1 puts the first not yet placed,
// else the nearer one; nothing for another number.
void PlaceCursor(ViewMarks& marks, int which, int point);
// The selection's shade and the cursors' lines over the trace shown of the
// window `shown` (none where they lie outside it, all of them when no trace
// is shown), from the plot's top to its bottom.
PlotOverlay MarksOverlay(const ScreenLayout& layout, std::optional<PlotWindow> shown, const ViewMarks& marks);
