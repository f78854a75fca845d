#include "display/session_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/session.h"
#include "display/draw_mode.h"
#include "display/layout.h"
#include "display/plot.h"
#include "display/measurement_panel.h"
#include "display/readout.h"
#include "display/time_axis.h"
#include "display/trace_columns.h"
#include "display/view_scale.h"
#include "display/view_window.h"
#include "platform/graphics.h"

namespace {

bool TraceShown(const Waveform& waveform) { return waveform.pointCount() != 0 && waveform.traceDrawn == 1; }

PlotWindow Shown(const Waveform& waveform) { return {waveform.x1, waveform.x2}; }

}  // namespace

ScreenLayout SessionView::Layout() const {
  return ComputeLayout(session_.graphics.ScreenWidth(), session_.graphics.ScreenHeight());
}

std::optional<int> SessionView::PointAt(int x) const {
  const Waveform& waveform = session_.waveform;
  if (!TraceShown(waveform)) return std::nullopt;
  return PointAtPixelX(x, Layout(), waveform.x1, waveform.x2, waveform.pointCount());
}

void SessionView::Show(PlotWindow window) {
  if (!TraceShown(session_.waveform) || window == Shown(session_.waveform)) return;
  EraseDrawnTrace(session_);
  DrawWaveform(session_, window.first, window.end);
}

void SessionView::Wheel(int x, double notches) {
  const Waveform& waveform = session_.waveform;
  if (!TraceShown(waveform)) return;
  const PlotWindow shown = Shown(waveform);
  Show(WheelWindow(shown, waveform.pointCount(), PointPosition(x, Layout(), shown), notches));
}

void SessionView::StartPan() { panStart_ = Shown(session_.waveform); }

void SessionView::Pan(int dx) {
  if (!TraceShown(session_.waveform)) return;
  const int points = static_cast<int>(std::lround(-dx * PointsPerPixel(Layout(), panStart_)));
  Show(ShiftedWindow(panStart_, session_.waveform.pointCount(), points));
}

void SessionView::ScrollTo(int first) {
  const PlotWindow shown = Shown(session_.waveform);
  Show(ShiftedWindow(shown, session_.waveform.pointCount(), first - shown.first));
}

void SessionView::ShowAll() { Show({0, session_.waveform.pointCount()}); }

void SessionView::Select(int xa, int xb) {
  const Waveform& waveform = session_.waveform;
  if (!TraceShown(waveform)) return;
  session_.marks.selection = RangeBetweenPixels(xa, xb, Layout(), Shown(waveform), waveform.pointCount());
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
  if (!point || which > 1) return;
  auto& cursors = session_.marks.cursors;
  if (which < 0) {
    // The first not yet placed, else the nearer one.
    which = cursors[0] < 0 ? 0
            : cursors[1] < 0 || std::abs(cursors[1] - *point) < std::abs(cursors[0] - *point) ? 1
                                                                                              : 0;
  }
  cursors[static_cast<size_t>(which)] = static_cast<std::int16_t>(*point);
}

bool SessionView::DrawModeOn() const { return session_.drawing.on && session_.waveform.pointCount() != 0; }

bool SessionView::StartDraw(int x, int y) { return StartStroke(session_, x, y); }

void SessionView::DrawTo(int x, int y) { ContinueStroke(session_, x, y); }

bool SessionView::EndDraw() {
  const std::size_t steps = session_.shell.history.undo.size();
  EndStroke(session_);
  return session_.shell.history.undo.size() != steps;
}

void SessionView::DrawPicture(Graphics& into) const { DrawShownPlot(session_, into); }

PlotOverlay SessionView::Overlay() const {
  const Waveform& waveform = session_.waveform;
  const ScreenLayout layout = Layout();
  PlotOverlay overlay;
  overlay.top = layout.PlotTop() - 1;
  overlay.bottom = layout.PlotBottom();
  overlay.lineWidth = ScaleFor(layout).lineWidth;
  if (!TraceShown(waveform)) return overlay;
  const PlotWindow window = Shown(waveform);
  const PointRange& selection = session_.marks.selection;
  const int first = std::max<int>(selection.start, window.first);
  const int last = std::min(selection.start + selection.length, window.end) - 1;
  if (!selection.Empty() && first <= last) {
    overlay.shadeLeft = PointPixelX(first, layout, window).value_or(-1);
    overlay.shadeRight = PointPixelX(last, layout, window).value_or(-1);
  }
  for (size_t i = 0; i < overlay.cursorX.size(); ++i) {
    overlay.cursorX[i] = PointPixelX(session_.marks.cursors[i], layout, window).value_or(-1);
  }
  return overlay;
}

std::vector<AxisLabel> SessionView::AxisLabels(const TextWidth& width, int gap) const {
  const Waveform& waveform = session_.waveform;
  if (!TraceShown(waveform)) return {};
  return TimeAxisTicks(Layout(), Shown(waveform), waveform.sampleRate, width, gap);
}

ScrollRange SessionView::Scroll() const {
  const Waveform& waveform = session_.waveform;
  if (!TraceShown(waveform)) return {};
  return {waveform.x1, waveform.x2 - waveform.x1, waveform.pointCount()};
}

std::string SessionView::PointReadout(int x, int y) const { return ReadoutText(session_.waveform, Layout(), x, y); }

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
  if (!session_.measurements.shown) return "";
  return MeasurementPanelText(session_.waveform, session_.marks.selection);
}
