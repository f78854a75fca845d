#include "display/draw_mode.h"

#include <algorithm>
#include <cmath>

#include "app/session.h"
#include "display/plot.h"
#include "display/view_window.h"
#include "display/volt_div.h"
#include "platform/graphics.h"

namespace {

constexpr float kLowestVolts = -5.0f;
constexpr float kHighestVolts = 5.0f;


ScreenLayout LayoutOf(const Session& session) {
  return ComputeLayout(session.graphics.ScreenWidth(), session.graphics.ScreenHeight());
}

PlotWindow Shown(const Session& session) { return {session.waveform.x1, session.waveform.x2}; }

// Sets the points from the last position of the drag to (x, y) and shows
// the window again with them.
void StrokeTo(Session& session, int x, int y) {
  DrawState& draw = session.drawing;
  Waveform& waveform = session.waveform;
  const ScreenLayout layout = LayoutOf(session);
  const double position = PointPosition(x, layout, Shown(session));
  const float volts = VoltsAtRow(y, layout, session.plot);
  EraseWaveform(session, waveform.x1, waveform.x2);
  DrawPlotFrame(session);
  waveform.ChangePoints(
      [&](std::span<float> points) {
        SetPointsAlong(points, waveform.x1, waveform.x2, draw.position, draw.volts, position, volts);
      },
      NominalAmplitude::Measured);
  DrawWaveform(session, waveform.x1, waveform.x2);
  draw.position = position;
  draw.volts = volts;
}

}  // namespace

float VoltsAtRow(int y, const ScreenLayout& layout, const PlotScale& scale) {
  const double fraction = static_cast<double>(y - layout.PlotTop()) / layout.PlotHeight();
  const double volts = scale.topVolts - fraction * (static_cast<double>(scale.topVolts) - scale.bottomVolts);
  const float inWindow = std::clamp(static_cast<float>(volts), std::min(scale.bottomVolts, scale.topVolts),
                                    std::max(scale.bottomVolts, scale.topVolts));
  return std::clamp(inWindow, kLowestVolts, kHighestVolts);
}

void SetPointsAlong(std::span<float> points, int first, int end, double fromPosition, float fromVolts,
                    double toPosition, float toVolts) {
  const float newest = toVolts;
  if (toPosition < fromPosition) {
    std::swap(fromPosition, toPosition);
    std::swap(fromVolts, toVolts);
  }
  const int last = std::min(end, static_cast<int>(points.size())) - 1;
  const int from = std::max(first, static_cast<int>(std::lround(fromPosition)));
  const int to = std::min(last, static_cast<int>(std::lround(toPosition)));
  const double run = toPosition - fromPosition;
  if (from == to) {
    points[static_cast<std::size_t>(from)] = newest;
    return;
  }
  for (int i = from; i <= to; ++i) {
    const double along = std::clamp((i - fromPosition) / run, 0.0, 1.0);
    points[static_cast<std::size_t>(i)] = static_cast<float>(fromVolts + along * (toVolts - fromVolts));
  }
}

void EnterDrawMode(Session& session) {
  Waveform& waveform = session.waveform;
  if (waveform.pointCount() == 0) return;
  if (waveform.traceDrawn != 1) DrawWaveform(session, waveform.x1, waveform.x2);
  session.drawing.on = true;
  if (session.plot.held || waveform.maxVolts() - waveform.minVolts() >= FlatSpan) return;
  EraseDrawnTrace(session);
  CentreScaleOn(session.plot, waveform.maxVolts());
  DrawWaveform(session, waveform.x1, waveform.x2);
}

void LeaveDrawMode(Session& session) {
  if (!session.drawing.on) return;
  session.drawing.on = false;
  if (session.waveform.traceDrawn != 1) return;
  EraseDrawnTrace(session);
  DrawWaveform(session, session.waveform.x1, session.waveform.x2);
}

bool StartStroke(Session& session, int x, int y) {
  DrawState& draw = session.drawing;
  const Waveform& waveform = session.waveform;
  // A drag whose end never came is over.
  EndStroke(session);
  if (!draw.on || waveform.pointCount() == 0 || waveform.traceDrawn != 1) return false;
  draw.dragging = true;
  draw.before = TakeSnapshot(waveform);
  const ScreenLayout layout = LayoutOf(session);
  draw.position = PointPosition(x, layout, Shown(session));
  draw.volts = VoltsAtRow(y, layout, session.plot);
  StrokeTo(session, x, y);
  return true;
}

void ContinueStroke(Session& session, int x, int y) {
  if (session.drawing.dragging && session.drawing.on) StrokeTo(session, x, y);
}

void EndStroke(Session& session) {
  DrawState& draw = session.drawing;
  if (!draw.dragging) return;
  draw.dragging = false;
  RecordChange(session.shell.history, std::move(draw.before), session.waveform);
}
