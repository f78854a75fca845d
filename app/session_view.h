#pragma once

#include <optional>

#include "display/layout.h"
#include "model/plot_window.h"
#include "platform/plot_control.h"

struct Session;

// The plot's window over the session: gestures change the visible window
// and the marks as the view commands do (no undo step; nothing without a
// drawn trace), and the texts and marks shown around the canvas come from
// the waveform, its window and the marks.
class SessionView : public PlotControl {
 public:
  explicit SessionView(Session& session) : session_(session) {}

  void Wheel(int x, double notches) override;
  void StartPan() override;
  void Pan(int dx) override;
  void Select(int xa, int xb) override;
  void ClearSelection() override;
  void Escape() override;
  void ShowAll() override;
  void PlaceCursor(int which, int x) override;
  void ScrollTo(int first) override;
  bool DrawModeOn() const override;
  bool StartDraw(int x, int y) override;
  void DrawTo(int x, int y) override;
  bool EndDraw() override;

  void DrawPicture(Graphics& into) const override;
  PlotOverlay Overlay() const override;
  std::vector<AxisLabel> AxisLabels(const TextWidth& width, int gap) const override;
  ScrollRange Scroll() const override;
  std::string PointReadout(int x, int y) const override;
  std::string SelectionReadout() const override;
  std::string CursorReadout() const override;
  std::string SamplingReadout() const override;
  std::string MeasurementReadout() const override;

 private:
  ScreenLayout Layout() const;
  // A trace of a waveform with points is on the screen.
  bool TraceShown() const;
  // The point drawn at column x; none off the trace.
  std::optional<int> PointAt(int x) const;
  // Shows the window the way the zoom commands show one, when it differs
  // from the one on the screen.
  void Show(PlotWindow window);

  Session& session_;
  PlotWindow panStart_;
};
