#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class Graphics;

// What the plot's window asks of the program while the menu bar waits: the
// user's gestures on the plot, and what is shown around and over the canvas.
// Pixels are canvas pixels. A gesture draws on the canvas the way the
// commands draw.

// A label of the time axis, centred on pixel column x.
struct AxisLabel {
  int x = 0;
  std::string text;
};

// The left end of a label `width` pixels wide centred on column `centre`,
// moved inwards where it would run past either end of a strip `stripWidth`
// pixels wide.
int LabelLeft(int centre, int width, int stripWidth);

// The width in pixels a text takes in the font it is drawn with.
using TextWidth = std::function<int(const std::string&)>;

// What is drawn over the canvas without changing it: the selection shaded
// from column shadeLeft to shadeRight (both included; -1 for none) and the
// cursors' columns (-1 for one not shown), lineWidth pixels wide, from row
// top to row bottom.
struct PlotOverlay {
  int shadeLeft = -1;
  int shadeRight = -1;
  std::array<int, 2> cursorX{-1, -1};
  int lineWidth = 1;
  int top = 0;
  int bottom = 0;
  bool operator==(const PlotOverlay&) const = default;
};

// The window among all the points, for a scroll bar.
struct ScrollRange {
  int first = 0;
  int width = 0;
  int count = 0;
};

class PlotControl {
 public:
  virtual ~PlotControl() = default;

  // A wheel turn at column x: notches > 0 zoom in, < 0 out.
  virtual void Wheel(int x, double notches) = 0;
  // A drag that pans: its start, then each step dx pixels right of it.
  virtual void StartPan() = 0;
  virtual void Pan(int dx) = 0;
  // Selects the points drawn between two columns.
  virtual void Select(int xa, int xb) = 0;
  virtual void ClearSelection() = 0;
  // Esc: takes off the selection, or the cursors when nothing is selected.
  virtual void Escape() = 0;
  // The whole waveform.
  virtual void ShowAll() = 0;
  // Puts cursor 0 or 1, or the nearer one for -1, on the point at column x.
  virtual void PlaceCursor(int which, int x) = 0;
  // The window of the same width from point `first`.
  virtual void ScrollTo(int first) = 0;
  // The draw mode: while it is on, a left drag sets the points under its
  // path instead of selecting; Escape leaves it first. StartDraw is false
  // when the press draws nothing; EndDraw is true when the drag changed the
  // waveform (an edit the menus follow).
  virtual bool DrawModeOn() const = 0;
  virtual bool StartDraw(int x, int y) = 0;
  virtual void DrawTo(int x, int y) = 0;
  virtual bool EndDraw() = 0;

  // Draws the canvas's plot anew on other graphics (an image file's).
  virtual void DrawPicture(Graphics& into) const = 0;
  virtual PlotOverlay Overlay() const = 0;
  // The time axis for labels `width` wide that keep `gap` pixels apart.
  virtual std::vector<AxisLabel> AxisLabels(const TextWidth& width, int gap) const = 0;
  virtual ScrollRange Scroll() const = 0;
  // The point under pixel (x, y); empty off the trace.
  virtual std::string PointReadout(int x, int y) const = 0;
  // The selection, or what the mouse does while the draw mode is on.
  virtual std::string SelectionReadout() const = 0;
  virtual std::string CursorReadout() const = 0;
  // The sampling frequency and the waveform's duration.
  virtual std::string SamplingReadout() const = 0;
  // The measurements panel's text; empty while the panel is hidden.
  virtual std::string MeasurementReadout() const { return ""; }
};
