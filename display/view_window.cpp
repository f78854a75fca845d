#include "display/view_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "display/trace_columns.h"
#include "display/view_scale.h"
#include "model/waveform.h"

namespace {

// Points the plot width stands for: n for a long trace, n - 1 for a short one.
int Spread(const ScreenLayout& layout, PlotWindow window) {
  const int n = window.end - window.first;
  return IsLongTrace(n, layout) ? n : n - 1;
}

int SmallestWidth(int pointCount) { return std::min(MinPoints, pointCount); }

PlotWindow Within(int first, int width, int pointCount) {
  first = std::clamp(first, 0, std::max(0, pointCount - width));
  return {first, first + width};
}

}  // namespace

double PointPosition(int x, const ScreenLayout& layout, PlotWindow window) {
  const int offset = std::clamp(x, layout.PlotLeft(), layout.PlotRight()) - layout.PlotLeft();
  return window.first + static_cast<double>(offset) * Spread(layout, window) / layout.PlotWidth();
}

double PointsPerPixel(const ScreenLayout& layout, PlotWindow window) {
  return static_cast<double>(Spread(layout, window)) / layout.PlotWidth();
}

std::optional<int> PointPixelX(int index, const ScreenLayout& layout, PlotWindow window) {
  if (index < window.first || index >= window.end || layout.PlotWidth() <= 0) return std::nullopt;
  return PositionPixelX(index, layout, window);
}

int PositionPixelX(double position, const ScreenLayout& layout, PlotWindow window) {
  const int n = window.end - window.first;
  const double offset = position - window.first;
  if (!IsLongTrace(n, layout)) {
    // As TracePointX draws the points of a short trace.
    const float gaps = static_cast<float>(n - 1);
    if (gaps <= 0.0f) return layout.PlotLeft();
    return static_cast<int>(static_cast<double>(layout.PlotWidth()) / gaps * offset + layout.cu / 2 + layout.cu);
  }
  const double step = static_cast<double>(n) / layout.PlotWidth();
  const int column = static_cast<int>(std::lround(offset / step));
  return layout.PlotLeft() + std::clamp(column, 0, layout.PlotWidth() - 1);
}

PlotWindow WheelWindow(PlotWindow window, int pointCount, double anchor, double notches) {
  const int width = window.end - window.first;
  if (width <= 0 || notches == 0.0) return window;
  int next = static_cast<int>(std::lround(width * std::pow(0.8, notches)));
  if (notches > 0.0) next = std::min(next, width - 1);
  if (notches < 0.0) next = std::max(next, width + 1);
  next = std::clamp(next, SmallestWidth(pointCount), pointCount);
  const double first = anchor - (anchor - window.first) * next / width;
  return Within(static_cast<int>(std::lround(first)), next, pointCount);
}

PlotWindow ShiftedWindow(PlotWindow window, int pointCount, int points) {
  return Within(window.first + points, window.end - window.first, pointCount);
}

PlotWindow SelectionWindow(PointRange selection, int pointCount) {
  const int width = std::clamp(static_cast<int>(selection.length), SmallestWidth(pointCount), pointCount);
  const int middle = selection.start + selection.length / 2;
  const int first = selection.length >= width ? selection.start : middle - width / 2;
  return Within(first, width, pointCount);
}

PointRange RangeBetweenPixels(int xa, int xb, const ScreenLayout& layout, PlotWindow window, int pointCount) {
  const auto at = [&](int x) {
    return PointAtPixelX(std::clamp(x, layout.PlotLeft(), layout.PlotRight()), layout, window.first, window.end,
                         pointCount);
  };
  const std::optional<int> a = at(xa), b = at(xb);
  if (!a || !b) return {};
  return {static_cast<std::int16_t>(std::min(*a, *b)), static_cast<std::int16_t>(std::abs(*a - *b) + 1)};
}

void ClipMarks(ViewMarks& marks, int pointCount) {
  PointRange& selection = marks.selection;
  if (selection.start >= pointCount) {
    selection = {};
  } else if (selection.start + selection.length > pointCount) {
    selection.length = static_cast<std::int16_t>(pointCount - selection.start);
  }
  for (int& cursor : marks.cursors) {
    if (cursor >= pointCount) cursor = -1;
  }
}

void KeepMarks(ViewMarks& marks, int before, int after, bool edit) {
  if (after == before) return;
  if (edit && after < before) {
    ClipMarks(marks, after);
  } else {
    marks = {};
  }
}

void PlaceCursor(ViewMarks& marks, int which, int point) {
  if (which > 1) return;
  auto& cursors = marks.cursors;
  if (which < 0) {
    which = cursors[0] < 0 ? 0
            : cursors[1] < 0 || std::abs(cursors[1] - point) < std::abs(cursors[0] - point) ? 1
                                                                                            : 0;
  }
  cursors[static_cast<size_t>(which)] = point;
}

PlotOverlay MarksOverlay(const ScreenLayout& layout, std::optional<PlotWindow> shown, const ViewMarks& marks) {
  PlotOverlay overlay;
  overlay.top = layout.PlotTop() - 1;
  overlay.bottom = layout.PlotBottom();
  overlay.lineWidth = ScaleFor(layout).lineWidth;
  if (!shown) return overlay;
  const PlotWindow window = *shown;
  const PointRange& selection = marks.selection;
  const int first = std::max<int>(selection.start, window.first);
  const int last = std::min(selection.start + selection.length, window.end) - 1;
  if (!selection.Empty() && first <= last) {
    overlay.shadeLeft = PointPixelX(first, layout, window).value_or(-1);
    overlay.shadeRight = PointPixelX(last, layout, window).value_or(-1);
  }
  for (size_t i = 0; i < overlay.cursorX.size(); ++i) {
    overlay.cursorX[i] = PointPixelX(marks.cursors[i], layout, window).value_or(-1);
  }
  return overlay;
}
