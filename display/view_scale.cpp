#include "display/view_scale.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"

namespace {

// The units of the 640 x 480 layout, where everything is drawn at size 1.
constexpr double kBaseRowUnit = 48.0;
constexpr double kBaseColumnUnit = 53.0;
constexpr int kBaseAdvance = 8;

}  // namespace

ViewScale ScaleFor(const ScreenLayout& layout) {
  const double ratio = std::min(layout.ru / kBaseRowUnit, layout.cu / kBaseColumnUnit);
  return {static_cast<int>(kBaseAdvance * ratio), std::max(1, static_cast<int>(std::lround(ratio)))};
}

void FitCanvas(Canvas& canvas, int width, int height) {
  canvas.Resize(width, height);
  const ViewScale scale = ScaleFor(ComputeLayout(width, height));
  canvas.SetScale(scale.lineWidth, scale.textAdvance);
}
