#pragma once

#include <optional>

#include "display/layout.h"

// How the trace of points first .. first+n-1 lies across the plot's pixel
// columns, and back. A long trace (more points than columns) draws one point
// per column; a short one spreads its points over the plot width.

inline bool IsLongTrace(int n, const ScreenLayout& layout) { return n > layout.PlotWidth(); }
// Long trace: the point drawn in column 0 .. PlotWidth()-1.
int TraceColumnPoint(int column, int first, int n, const ScreenLayout& layout);
// Short trace: the pixel x of its i-th point (0 .. n-1).
int TracePointX(int i, int n, const ScreenLayout& layout);

// The point of the window first .. end-1 shown at pixel x: the one drawn in
// that column of a long trace, the nearest one (the lower on a tie) of a
// short trace. None left or right of the plot, or when the window holds no
// point of the waveform's pointCount.
std::optional<int> PointAtPixelX(int x, const ScreenLayout& layout, int first, int end, int pointCount);
