#include "display/plot.h"

#include <cmath>

#include "app/session.h"
#include "display/layout.h"
#include "display/trace_columns.h"
#include "display/volt_div.h"
#include "platform/graphics.h"
#include "platform/toolkit.h"

namespace {

ScreenLayout LayoutOf(const Graphics& graphics) {
  return ComputeLayout(graphics.ScreenWidth(), graphics.ScreenHeight());
}

void DrawMiddleLine(Graphics& graphics, const ScreenLayout& layout) {
  const int y = 5 * layout.ru + layout.ru / 4;
  graphics.MovePen(layout.PlotLeft(), y);
  graphics.DrawLineTo(layout.PlotRight(), y);
}

// One trace of points first .. end-1 with the current plot scale.
void DrawTrace(Session& session, const ScreenLayout& layout, int first, int end, float span) {
  Graphics& graphics = session.graphics;
  const Waveform& waveform = session.waveform;
  const int n = end - first;
  const int width = layout.PlotWidth();
  const int top = layout.PlotTop();
  // A flat trace in a kept window lies at its level.
  auto row = [&](int index) {
    if (span < FlatSpan) return top + session.plot.maxOffsetPixels;
    return PixelRow(top, session.plot, waveform.points()[index], waveform.maxVolts(), span);
  };
  if (IsLongTrace(n, layout)) {
    // One point per pixel column; the points between are skipped.
    for (int i = 0; i < width; ++i) {
      const int index = TraceColumnPoint(i, first, n, layout);
      const int x = layout.PlotLeft() + i;
      if (i == 0) graphics.MovePen(x, row(index));
      graphics.DrawLineTo(x, row(index));
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    if (i == 0) graphics.MovePen(layout.PlotLeft(), row(first));
    graphics.DrawLineTo(TracePointX(i, n, layout), row(first + i));
  }
}

}  // namespace

int BackgroundColour(Session& session) {
  return session.graphics.ReadPixel(BackgroundProbeX, BackgroundProbeY);
}

void DrawPlotFrame(Session& session) {
  Graphics& graphics = session.graphics;
  graphics.SetPenColour(Colour::Black);
  graphics.HidePointer();
  const ScreenLayout layout = LayoutOf(graphics);
  const int left = layout.PlotLeft(), right = layout.PlotRight();
  const int top = layout.PlotTop(), bottom = layout.PlotBottom();
  graphics.MovePen(left, top - 1);
  graphics.DrawLineTo(left, bottom);
  graphics.DrawLineTo(right, bottom);
  graphics.DrawLineTo(right, top - 1);
  graphics.DrawLineTo(left, top - 1);
  if (layout.cu > 0) {
    for (int x = left; x < right; x += layout.cu) {
      for (int y = top; y < bottom; y += 4) graphics.PlotPixel(x, y);
    }
  }
  if (layout.ru > 0) {
    for (int y = 2 * layout.ru + layout.ru / 4; y < bottom; y += layout.ru) {
      for (int x = left; x < right; x += 4) graphics.PlotPixel(x, y);
    }
  }
  graphics.ShowPointer();
  graphics.MovePen(left, bottom);
}

void DrawWaveform(Session& session, int first, int end) {
  Graphics& graphics = session.graphics;
  Waveform& waveform = session.waveform;
  graphics.SetPenColour(Colour::LightRed);
  graphics.HidePointer();
  waveform.x1 = static_cast<std::int16_t>(first);
  waveform.x2 = static_cast<std::int16_t>(end);
  const float span = waveform.maxVolts() - waveform.minVolts();
  PlotScale& plot = session.plot;
  plot.waveSpan = span;
  const ScreenLayout layout = LayoutOf(graphics);
  // While the mouse draws the points, the window stays as long as the trace
  // fits in it, so a pixel stands for the same volts in every stroke.
  plot.held = session.drawing.on && WindowHolds(plot, waveform.minVolts(), waveform.maxVolts());
  if (plot.held) HoldScale(plot, waveform.minVolts(), waveform.maxVolts(), layout.ru);
  if (span < FlatSpan && !plot.held) {
    DrawMiddleLine(graphics, layout);
  } else {
    if (!plot.held && !FitScale(plot, waveform.minVolts(), waveform.maxVolts(), layout.ru)) {
      session.toolkit.ShowMessageBox(-1, -1, "Error:", "screendiv invalid");
      graphics.SetPenColour(Colour::LightRed);
    }
    if (end > first) DrawTrace(session, layout, first, end, span);
  }
  DrawStatusPanel(session);
  graphics.ShowPointer();
  waveform.traceDrawn = 1;
}

void EraseDrawnTrace(Session& session) {
  Waveform& waveform = session.waveform;
  if (waveform.pointCount() == 0 || waveform.traceDrawn != 1) return;
  EraseWaveform(session, waveform.x1, waveform.x2);
  DrawPlotFrame(session);
}

namespace {

// The trace of first .. end-1 again with the scale it was drawn with, in
// the pen colour, and the status panel.
void Retrace(Session& session, int first, int end, int pen) {
  Graphics& graphics = session.graphics;
  const Waveform& waveform = session.waveform;
  graphics.SetPenColour(pen);
  graphics.HidePointer();
  const float span = std::fabs(waveform.maxVolts() - waveform.minVolts());
  const ScreenLayout layout = LayoutOf(graphics);
  if (span < FlatSpan && !session.plot.held) {
    DrawMiddleLine(graphics, layout);
  } else if (end > first) {
    DrawTrace(session, layout, first, end, span);
  }
  DrawStatusPanel(session);
  graphics.ShowPointer();
}

}  // namespace

void EraseWaveform(Session& session, int first, int end) {
  Retrace(session, first, end, BackgroundColour(session));
  session.waveform.traceDrawn = 0;
}

void DrawShownPlot(const Session& session, Graphics& into) {
  Session shown(session.toolkit, into, session.os);
  shown.waveform = session.waveform;
  shown.plot = session.plot;
  DrawPlotFrame(shown);
  const Waveform& waveform = shown.waveform;
  if (waveform.traceDrawn == 1) {
    Retrace(shown, waveform.x1, waveform.x2, Colour::LightRed);
  } else {
    DrawStatusPanel(shown);
  }
}
