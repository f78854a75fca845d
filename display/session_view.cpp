#include "display/session_view.h"

#include <algorithm>

#include "core/session.h"
#include "display/draw_mode.h"
#include "display/layout.h"
#include "display/readout.h"
#include "display/time_axis.h"
#include "display/view_control.h"
#include "display/view_scale.h"
#include "display/view_window.h"
#include "platform/graphics.h"

namespace {

ScreenLayout LayoutOf(const Session& session) {
  return ComputeLayout(session.graphics.ScreenWidth(), session.graphics.ScreenHeight());
}

bool TraceShown(const Waveform& waveform) { return waveform.pointCount() != 0 && waveform.traceDrawn == 1; }

PlotWindow Shown(const Waveform& waveform) { return {waveform.x1, waveform.x2}; }

}  // namespace

void SessionView::Wheel(int x, double notches) { WheelAt(session_, x, notches); }

void SessionView::StartPan() { panStart_ = Shown(session_.waveform); }

void SessionView::Pan(int dx) { PanFrom(session_, panStart_, dx); }

void SessionView::Select(int xa, int xb) { SelectBetween(session_, xa, xb); }

void SessionView::ClearSelection() { ::ClearSelection(session_); }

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

void SessionView::ShowAll() { ShowWindow(session_, {0, session_.waveform.pointCount()}); }

void SessionView::PlaceCursor(int which, int x) {
  if (which < 0) {
    PlaceCursorAt(session_, x);
  } else {
    ::PlaceCursor(session_, which, x);
  }
}

void SessionView::ScrollTo(int first) { ::ScrollTo(session_, first); }

bool SessionView::DrawModeOn() const { return session_.drawing.on; }

bool SessionView::StartDraw(int x, int y) { return StartStroke(session_, x, y); }

void SessionView::DrawTo(int x, int y) { ContinueStroke(session_, x, y); }

bool SessionView::EndDraw() {
  const std::size_t steps = session_.shell.history.undo.size();
  EndStroke(session_);
  return session_.shell.history.undo.size() != steps;
}

PlotOverlay SessionView::Overlay() const {
  const Waveform& waveform = session_.waveform;
  const ScreenLayout layout = LayoutOf(session_);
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

std::vector<AxisLabel> SessionView::AxisLabels() const {
  const Waveform& waveform = session_.waveform;
  if (!TraceShown(waveform)) return {};
  return TimeAxisTicks(LayoutOf(session_), waveform.x1, waveform.x2, waveform.sampleRate);
}

ScrollRange SessionView::Scroll() const {
  const Waveform& waveform = session_.waveform;
  if (!TraceShown(waveform)) return {};
  return {waveform.x1, waveform.x2 - waveform.x1, waveform.pointCount()};
}

std::string SessionView::PointReadout(int x, int y) const {
  return ReadoutText(session_.waveform, LayoutOf(session_), x, y);
}

std::string SessionView::SelectionReadout() const { return SelectionText(session_.waveform, session_.marks.selection); }

std::string SessionView::CursorReadout() const { return CursorText(session_.waveform, session_.marks); }

std::string SessionView::SamplingReadout() const {
  const Waveform& waveform = session_.waveform;
  if (waveform.pointCount() == 0) return "";
  return SamplingText(waveform.pointCount(), waveform.sampleRate);
}
