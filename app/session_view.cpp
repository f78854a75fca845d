#include "app/session_view.h"

#include <cmath>

#include "app/session.h"
#include "app/view_rows.h"
#include "display/draw_mode.h"
#include "display/layout.h"
#include "display/measurement_panel.h"
#include "display/plot.h"
#include "display/readout.h"
#include "display/time_axis.h"
#include "display/trace_columns.h"
#include "display/view_window.h"
#include "platform/graphics.h"
#include "synth/measurements.h"

ScreenLayout SessionView::Layout() const { return LayoutOf(session_.graphics); }

bool SessionView::TraceShown() const { return session_.waveform.pointCount() != 0 && session_.window.traceDrawn; }

std::optional<int> SessionView::PointAt(int x) const {
  if (!TraceShown()) return std::nullopt;
  const ViewWindow& window = session_.window;
  return PointAtPixelX(x, Layout(), window.first, window.end, session_.waveform.pointCount());
}

void SessionView::Show(PlotWindow window) {
  if (!TraceShown() || window == session_.window) return;
  session_.view.EraseTrace();
  session_.view.DrawPoints(window.first, window.end);
}

void SessionView::Wheel(int x, double notches) {
  if (!TraceShown()) return;
  const PlotWindow shown = session_.window;
  Show(WheelWindow(shown, session_.waveform.pointCount(), PointPosition(x, Layout(), shown), notches));
}

void SessionView::StartPan() { panStart_ = session_.window; }

void SessionView::Pan(int dx) {
  if (!TraceShown()) return;
  const int points = static_cast<int>(std::lround(-dx * PointsPerPixel(Layout(), panStart_)));
  Show(ShiftedWindow(panStart_, session_.waveform.pointCount(), points));
}

void SessionView::ScrollTo(int first) {
  const PlotWindow shown = session_.window;
  Show(ShiftedWindow(shown, session_.waveform.pointCount(), first - shown.first));
}

void SessionView::ShowAll() { Show({0, session_.waveform.pointCount()}); }

void SessionView::Select(int xa, int xb) {
  if (!TraceShown()) return;
  session_.marks.selection = RangeBetweenPixels(xa, xb, Layout(), session_.window, session_.waveform.pointCount());
}

void SessionView::ClearSelection() { session_.marks.selection = {}; }

void SessionView::Escape() {
  ViewMarks& marks = session_.marks;
  if (session_.drawing.on) {
    LeaveDrawMode(session_);
  } else if (!marks.selection.Empty()) {
    marks.selection = {};
  } else {
    marks.cursors = {-1, -1};
  }
}

void SessionView::PlaceCursor(int which, int x) {
  const std::optional<int> point = PointAt(x);
  if (point) ::PlaceCursor(session_.marks, which, *point);
}

bool SessionView::DrawModeOn() const { return session_.drawing.on && session_.waveform.pointCount() != 0; }

bool SessionView::StartDraw(int x, int y) { return StartStroke(session_, x, y); }

void SessionView::DrawTo(int x, int y) { ContinueStroke(session_, x, y); }

bool SessionView::EndDraw() { return EndStroke(session_); }

void SessionView::DrawPicture(Graphics& into) const {
  DrawShownPlot(into, session_.waveform, session_.plot, session_.window);
}

PlotOverlay SessionView::Overlay() const {
  return MarksOverlay(Layout(), TraceShown() ? std::optional<PlotWindow>(session_.window) : std::nullopt,
                      session_.marks);
}

std::vector<AxisLabel> SessionView::AxisLabels(const TextWidth& width, int gap) const {
  if (!TraceShown()) return {};
  return TimeAxisTicks(Layout(), session_.window, session_.waveform.sampleRate, width, gap);
}

ScrollRange SessionView::Scroll() const {
  if (!TraceShown()) return {};
  const ViewWindow& window = session_.window;
  return {window.first, window.end - window.first, session_.waveform.pointCount()};
}

std::string SessionView::PointReadout(int x, int y) const {
  return ReadoutText(session_.waveform, session_.window, Layout(), x, y);
}

std::string SessionView::SelectionReadout() const {
  // What the mouse does now, in place of the selection it no longer makes.
  if (DrawModeOn()) return "Draw: drag over the plot to set points. Esc leaves.";
  return SelectionText(session_.waveform, session_.marks.selection);
}

std::string SessionView::CursorReadout() const { return CursorText(session_.waveform, session_.marks); }

std::string SessionView::SamplingReadout() const {
  const Waveform& waveform = session_.waveform;
  if (waveform.pointCount() == 0) return "";
  return SamplingText(waveform.pointCount(), waveform.sampleRate);
}

std::string SessionView::MeasurementReadout() const {
  const Waveform& waveform = session_.waveform;
  if (!session_.measurements.shown || !Measurable(waveform)) return "";
  const PointRange& selection = session_.marks.selection;
  return MeasurementPanelText(waveform, selection, Measure(MeasuredPoints(waveform, selection), waveform.sampleRate));
}
