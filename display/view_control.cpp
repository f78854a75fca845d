#include "display/view_control.h"

#include <cmath>
#include <cstdlib>

#include "core/session.h"
#include "display/layout.h"
#include "display/plot.h"
#include "display/trace_columns.h"
#include "display/view_window.h"
#include "platform/graphics.h"

namespace {

bool TraceShown(const Session& session) {
  return session.waveform.pointCount() != 0 && session.waveform.traceDrawn == 1;
}

PlotWindow Shown(const Session& session) { return {session.waveform.x1, session.waveform.x2}; }

ScreenLayout LayoutOf(const Session& session) {
  return ComputeLayout(session.graphics.ScreenWidth(), session.graphics.ScreenHeight());
}

std::optional<int> PointAt(const Session& session, int x) {
  const Waveform& waveform = session.waveform;
  return PointAtPixelX(x, LayoutOf(session), waveform.x1, waveform.x2, waveform.pointCount());
}

}  // namespace

void ShowWindow(Session& session, PlotWindow window) {
  if (!TraceShown(session) || window == Shown(session)) return;
  Waveform& waveform = session.waveform;
  EraseWaveform(session, waveform.x1, waveform.x2);
  DrawPlotFrame(session);
  DrawWaveform(session, window.first, window.end);
}

void WheelAt(Session& session, int x, double notches) {
  if (!TraceShown(session)) return;
  const PlotWindow shown = Shown(session);
  const double anchor = PointPosition(x, LayoutOf(session), shown);
  ShowWindow(session, WheelWindow(shown, session.waveform.pointCount(), anchor, notches));
}

void PanFrom(Session& session, PlotWindow start, int dx) {
  if (!TraceShown(session)) return;
  const int points = static_cast<int>(std::lround(-dx * PointsPerPixel(LayoutOf(session), start)));
  ShowWindow(session, ShiftedWindow(start, session.waveform.pointCount(), points));
}

void ScrollTo(Session& session, int first) {
  const PlotWindow shown = Shown(session);
  ShowWindow(session, ShiftedWindow(shown, session.waveform.pointCount(), first - shown.first));
}

void SelectBetween(Session& session, int xa, int xb) {
  if (!TraceShown(session)) return;
  session.marks.selection =
      RangeBetweenPixels(xa, xb, LayoutOf(session), Shown(session), session.waveform.pointCount());
}

void ClearSelection(Session& session) { session.marks.selection = {}; }

void PlaceCursorAt(Session& session, int x) {
  const std::optional<int> point = PointAt(session, x);
  if (!TraceShown(session) || !point) return;
  auto& cursors = session.marks.cursors;
  int which = 0;
  if (cursors[0] >= 0) {
    which = cursors[1] < 0 || std::abs(cursors[1] - *point) < std::abs(cursors[0] - *point) ? 1 : 0;
  }
  cursors[static_cast<size_t>(which)] = static_cast<std::int16_t>(*point);
}

void PlaceCursor(Session& session, int which, int x) {
  const std::optional<int> point = PointAt(session, x);
  if (!TraceShown(session) || !point || which < 0 || which > 1) return;
  session.marks.cursors[static_cast<size_t>(which)] = static_cast<std::int16_t>(*point);
}
