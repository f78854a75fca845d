#include "display/trace_columns.h"

#include <algorithm>
#include <cstdlib>

int TraceColumnPoint(int column, int first, int n, const ScreenLayout& layout) {
  const float step = static_cast<float>(n) / static_cast<float>(layout.PlotWidth());
  return static_cast<int>(static_cast<double>(column) * step + first + 0.5);
}

int TracePointX(int i, int n, const ScreenLayout& layout) {
  const float gaps = static_cast<float>(n - 1);
  if (gaps <= 0.0f) return layout.PlotLeft();
  return static_cast<int>(static_cast<double>(layout.PlotWidth()) / gaps * i + layout.cu / 2 + layout.cu);
}

std::optional<int> PointAtPixelX(int x, const ScreenLayout& layout, int first, int end, int pointCount) {
  end = std::min(end, pointCount);
  const int n = end - first;
  if (first < 0 || n <= 0 || x < layout.PlotLeft() || x > layout.PlotRight()) return std::nullopt;
  const int width = layout.PlotWidth();
  const int offset = x - layout.PlotLeft();
  if (IsLongTrace(n, layout)) {
    const int column = std::min(offset, width - 1);
    return std::min(TraceColumnPoint(column, first, n, layout), end - 1);
  }
  // Estimate from the even spread, then take the nearest of the neighbours
  // by the drawing formula itself.
  const int guess = n > 1 ? (offset * (n - 1) + width / 2) / width : 0;
  int best = std::clamp(guess - 1, 0, n - 1);
  for (int i = best + 1; i <= std::min(guess + 1, n - 1); ++i) {
    if (std::abs(TracePointX(i, n, layout) - x) < std::abs(TracePointX(best, n, layout) - x)) best = i;
  }
  return first + best;
}
