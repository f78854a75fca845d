#pragma once

// A window of the waveform: the points first .. end-1.
struct PlotWindow {
  int first = 0;
  int end = 0;
  friend bool operator==(const PlotWindow&, const PlotWindow&) = default;
};

// What the plot shows of the waveform: the visible window and whether its
// trace is on the screen now. It is view state, kept beside the waveform;
// undo brings the window back with the content it was shown with.
struct ViewWindow : PlotWindow {
  bool traceDrawn = false;
};
