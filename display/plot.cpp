#include "display/plot.h"

#include <cmath>

#include "core/text_catalogue.h"
#include "display/layout.h"
#include "display/trace_columns.h"
#include "display/volt_div.h"
#include "model/waveform.h"
#include "platform/graphics.h"
#include "platform/toolkit.h"

namespace {

void DrawMiddleLine(Graphics& graphics, const ScreenLayout& layout) {
  const int y = 5 * layout.ru + layout.ru / 4;
  graphics.MovePen(layout.PlotLeft(), y);
  graphics.DrawLineTo(layout.PlotRight(), y);
}

// One trace of points first .. end-1 with the scale of the plot.
void DrawTrace(Graphics& graphics, const Waveform& waveform, const PlotScale& scale, const ScreenLayout& layout,
               int first, int end, float span) {
  const int n = end - first;
  const int width = layout.PlotWidth();
  const int top = layout.PlotTop();
  // A flat trace in a kept window lies at its level.
  auto row = [&](int index) {
    if (span < FlatSpan) return top + scale.maxOffsetPixels;
    return PixelRow(top, scale, waveform.points()[index], waveform.maxVolts(), span);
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

// The trace of the points in `trace` again with the scale it was drawn
// with, in the pen colour, and the status panel of the window shown.
void Retrace(Graphics& graphics, const Waveform& waveform, const PlotScale& scale, PlotWindow trace,
             PlotWindow shown, int pen) {
  graphics.SetPenColour(pen);
  graphics.HidePointer();
  const float span = std::fabs(waveform.maxVolts() - waveform.minVolts());
  const ScreenLayout layout = LayoutOf(graphics);
  if (span < FlatSpan && !scale.held) {
    DrawMiddleLine(graphics, layout);
  } else if (trace.end > trace.first) {
    DrawTrace(graphics, waveform, scale, layout, trace.first, trace.end, span);
  }
  DrawStatusPanel(graphics, waveform, scale, shown);
  graphics.ShowPointer();
}

}  // namespace

int BackgroundColour(const Graphics& graphics) { return graphics.ReadPixel(BackgroundProbeX, BackgroundProbeY); }

void DrawPlotFrame(Graphics& graphics) {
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

void DrawWaveform(PlotScreen screen, MessageBoxes& boxes, const Waveform& waveform, int first, int end,
                  ScaleRule rule) {
  Graphics& graphics = screen.graphics;
  PlotScale& scale = screen.scale;
  graphics.SetPenColour(Colour::LightRed);
  graphics.HidePointer();
  screen.window.first = first;
  screen.window.end = end;
  const float span = waveform.maxVolts() - waveform.minVolts();
  scale.waveSpan = span;
  const ScreenLayout layout = LayoutOf(graphics);
  scale.held = rule == ScaleRule::Hold && WindowHolds(scale, waveform.minVolts(), waveform.maxVolts());
  if (scale.held) HoldScale(scale, waveform.minVolts(), waveform.maxVolts(), layout.ru);
  if (span < FlatSpan && !scale.held) {
    DrawMiddleLine(graphics, layout);
  } else {
    if (!scale.held && !FitScale(scale, waveform.minVolts(), waveform.maxVolts(), layout.ru)) {
      ShowBox(boxes, BoxId::ScreenDivInvalid);
      graphics.SetPenColour(Colour::LightRed);
    }
    if (end > first) DrawTrace(graphics, waveform, scale, layout, first, end, span);
  }
  DrawStatusPanel(graphics, waveform, scale, screen.window);
  graphics.ShowPointer();
  screen.window.traceDrawn = true;
}

void EraseDrawnTrace(PlotScreen screen, const Waveform& waveform) {
  if (waveform.pointCount() == 0 || !screen.window.traceDrawn) return;
  EraseWaveform(screen, waveform, screen.window.first, screen.window.end);
  DrawPlotFrame(screen.graphics);
}

void EraseWaveform(PlotScreen screen, const Waveform& waveform, int first, int end) {
  Retrace(screen.graphics, waveform, screen.scale, {first, end}, screen.window, BackgroundColour(screen.graphics));
  screen.window.traceDrawn = false;
}

void DrawShownPlot(Graphics& into, const Waveform& waveform, const PlotScale& scale, const ViewWindow& window) {
  DrawPlotFrame(into);
  if (window.traceDrawn) {
    Retrace(into, waveform, scale, window, window, Colour::LightRed);
  } else {
    DrawStatusPanel(into, waveform, scale, window);
  }
}
