#pragma once

// What a command tells the plot while it changes the waveform. The command
// says what to show when; the view draws. Commands call it where the order
// shows on screen (the trace taken off before a prompt over it, the new
// trace after a slow fill).
class WaveformView {
 public:
  virtual ~WaveformView() = default;
  // The frame and the dotted grid anew.
  virtual void DrawFrame() = 0;
  // Makes first .. end-1 the visible window, fits the vertical scale and
  // draws the trace with the status texts.
  virtual void DrawPoints(int first, int end) = 0;
  // DrawPoints of the visible window: its trace anew after its points
  // changed.
  virtual void DrawShown() = 0;
  // Takes the trace of first .. end-1, as last drawn, off the plot.
  virtual void ErasePoints(int first, int end) = 0;
  // Takes whatever trace is drawn off the plot; nothing when none is.
  virtual void EraseTrace() = 0;
  // The status texts around the plot anew.
  virtual void DrawStatus() = 0;
  // The plot of an emptied waveform: no window, the scale label back to
  // "volt/div" and the status texts anew.
  virtual void ShowEmpty() = 0;
};
