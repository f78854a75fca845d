#include "display/draw_mode.h"

#include <algorithm>
#include <cmath>

#include "display/view_window.h"
#include "display/volt_div.h"
#include "model/waveform_view.h"

namespace {

constexpr float kLowestVolts = -5.0f;
constexpr float kHighestVolts = 5.0f;


// Sets the points from the last position of the drag to (x, y) and shows
// the window again with them.
void StrokeTo(const DrawTarget& target, int x, int y) {
  DrawState& draw = target.state;
  Waveform& waveform = target.waveform;
  const PlotWindow shown = target.window;
  const double position = PointPosition(x, target.layout, shown);
  const float volts = VoltsAtRow(y, target.layout, target.scale);
  target.view.ErasePoints(shown.first, shown.end);
  target.view.DrawFrame();
  waveform.ChangePoints(
      [&](std::span<float> points) {
        SetPointsAlong(points, shown.first, shown.end, draw.position, draw.volts, position, volts);
      },
      NominalAmplitude::Measured);
  target.view.DrawPoints(shown.first, shown.end);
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

void EnterDrawMode(const DrawTarget& target) {
  const Waveform& waveform = target.waveform;
  const ViewWindow& window = target.window;
  if (waveform.pointCount() == 0) return;
  if (!window.traceDrawn) target.view.DrawPoints(window.first, window.end);
  target.state.on = true;
  if (target.scale.held || waveform.maxVolts() - waveform.minVolts() >= FlatSpan) return;
  target.view.EraseTrace();
  CentreScaleOn(target.scale, waveform.maxVolts());
  target.view.DrawPoints(window.first, window.end);
}

void LeaveDrawMode(const DrawTarget& target) {
  if (!target.state.on) return;
  target.state.on = false;
  if (!target.window.traceDrawn) return;
  target.view.EraseTrace();
  target.view.DrawPoints(target.window.first, target.window.end);
}

bool StartStroke(const DrawTarget& target, int x, int y) {
  DrawState& draw = target.state;
  const Waveform& waveform = target.waveform;
  // A drag whose end never came is over.
  EndStroke(draw, target.history, waveform);
  if (!draw.on || waveform.pointCount() == 0 || !target.window.traceDrawn) return false;
  draw.dragging = true;
  draw.before = TakeSnapshot(waveform, target.window);
  draw.position = PointPosition(x, target.layout, target.window);
  draw.volts = VoltsAtRow(y, target.layout, target.scale);
  StrokeTo(target, x, y);
  return true;
}

void ContinueStroke(const DrawTarget& target, int x, int y) {
  if (target.state.dragging && target.state.on) StrokeTo(target, x, y);
}

bool EndStroke(DrawState& draw, History& history, const Waveform& waveform) {
  if (!draw.dragging) return false;
  draw.dragging = false;
  // Compared before the step is recorded: a full history drops its oldest
  // step as it takes this one, so its length tells nothing.
  const bool changed = !SameContent(draw.before, waveform);
  RecordChange(history, std::move(draw.before), waveform);
  return changed;
}
