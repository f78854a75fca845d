#pragma once

#include <span>

#include "model/history.h"
#include "model/plot_window.h"
#include "display/layout.h"
#include "display/plot_scale.h"

class WaveformView;

// Drawing the waveform with the mouse: while the draw mode is on, a drag
// over the plot sets the points under its path, interpolated linearly
// between mouse positions and clamped to -5 .. +5 V, so the file loads
// back. The vertical scale on the screen when the mode began stays while
// the mode is on, so a pixel means the same volts in every stroke, and the
// mouse sets no volts outside its window; one drag is one undo step.

struct DrawState {
  bool on = false;
  bool dragging = false;
  // The last mouse position of the drag: a point position and volts.
  double position = 0.0;
  float volts = 0.0f;
  WaveformSnapshot before;
};

// The volts at pixel row y on the grid of the scale (its top volts at the
// plot's top, its bottom volts at the bottom), clamped to that window and to
// -5 .. +5 V.
float VoltsAtRow(int y, const ScreenLayout& layout, const PlotScale& scale);

// Sets the points first .. end-1 that lie between two point positions to
// the straight line between their volts (a single point when both round
// to the same one).
void SetPointsAlong(std::span<float> points, int first, int end, double fromPosition, float fromVolts,
                    double toPosition, float toVolts);

// What the draw mode works on: its state, the waveform and its undo history,
// the plot's scale and window on a screen of the layout, and the plot to
// redraw.
struct DrawTarget {
  DrawState& state;
  Waveform& waveform;
  History& history;
  PlotScale& scale;
  const ViewWindow& window;
  ScreenLayout layout;
  WaveformView& view;
};

// Edit / Draw: the draw mode on, with a waveform. A flat trace, drawn
// across the middle whatever its level, gets the 1.0 V/div window centred
// on its level. Esc (or LeaveDrawMode) turns the mode off and draws the
// window again with its scale fitted; a drag under way draws no more (its
// end still makes its undo step). The view holds the scale's window while
// the mode is on.
void EnterDrawMode(const DrawTarget& target);
void LeaveDrawMode(const DrawTarget& target);

// A press at pixel (x, y) starts a drag and sets the point under it; false
// (nothing done) when the mode is off or no trace is shown.
bool StartStroke(const DrawTarget& target, int x, int y);
// The mouse moved on to (x, y) during the drag, while the mode is on.
void ContinueStroke(const DrawTarget& target, int x, int y);
// The button was let go: the drag becomes one undo step; true when it
// changed the waveform.
bool EndStroke(DrawState& state, History& history, const Waveform& waveform);
