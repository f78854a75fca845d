#include "display/zoom.h"

#include <optional>
#include <string>

#include "core/number_entry.h"
#include "core/text_catalogue.h"
#include "core/text_format.h"
#include "display/view_window.h"
#include "model/waveform.h"
#include "model/waveform_view.h"
#include "platform/toolkit.h"

namespace {

// Windows narrower than this are not made smaller.
constexpr int kShrinkableWidth = 16;

// The middle half, keeping at least half of the width.
PlotWindow ZoomedIn(PlotWindow window) {
  const int width = window.end - window.first;
  if (width < kShrinkableWidth) return window;
  const int quarter = width / 4;
  return {window.first + quarter, window.end - quarter};
}

// Widened by half the width on each side, or twice the width at the start or
// the end of the waveform; unchanged when that would not fit.
PlotWindow ZoomedOut(PlotWindow window, int pointCount) {
  const int width = window.end - window.first;
  const int half = width / 2;
  if (pointCount - width < width) return window;
  if (window.first - half >= 0 && window.end + half <= pointCount) {
    return {window.first - half, window.end + half};
  }
  if (window.first - half < 0) return {0, 2 * width};
  return {pointCount - 2 * width, pointCount};
}

// Slid right by half the width; at the end, the last half-width points.
PlotWindow PannedRight(PlotWindow window, int pointCount) {
  const int width = window.end - window.first;
  const int half = width / 2;
  if (window.end + half <= pointCount) return {window.first + half, window.end + half};
  if (width >= kShrinkableWidth) return {pointCount - half, pointCount};
  return window;
}

// Slid left by half the width; at the start, clipped at point 0 with the right
// end moved left by half the width.
PlotWindow PannedLeft(PlotWindow window) {
  const int width = window.end - window.first;
  const int half = width / 2;
  if (window.first - half >= 0) return {window.first - half, window.end - half};
  if (width >= kShrinkableWidth) return {0, window.first + half};
  return window;
}

void Show(WaveformView& view, PlotWindow window) {
  view.EraseTrace();
  view.DrawPoints(window.first, window.end);
}

// The selection's ends as the prompts' defaults; none without a selection.
std::string SelectionEnd(PointRange selection, bool upper) {
  if (selection.Empty()) return {};
  return std::to_string(upper ? selection.start + selection.length : selection.start);
}

}  // namespace

PlotWindow SteppedWindow(ZoomStep step, PlotWindow window, int pointCount) {
  switch (step) {
    case ZoomStep::In: return ZoomedIn(window);
    case ZoomStep::Out: return ZoomedOut(window, pointCount);
    case ZoomStep::Right: return PannedRight(window, pointCount);
    case ZoomStep::Left: return PannedLeft(window);
    case ZoomStep::Full: break;
  }
  return {0, pointCount};
}

void ShowZoomStep(ZoomStep step, int pointCount, PlotWindow shown, WaveformView& view) {
  Show(view, SteppedWindow(step, shown, pointCount));
}

void AskZoomWindow(Toolkit& toolkit, int count, const ViewWindow& window, PointRange selection,
                   WaveformView& view) {
  const Prompt upperPrompt = PromptOf(PromptId::ZoomUpper, count);
  for (;;) {
    // The trace stays on the screen while the limits are asked; Esc at
    // either prompt leaves the window as it was.
    const std::optional<std::int16_t> lower =
        AskInteger(toolkit, PromptOf(PromptId::ZoomLower), 0,
                   static_cast<std::int16_t>(count - MinPoints), SelectionEnd(selection, false));
    const std::optional<std::int16_t> upper =
        lower ? AskInteger(toolkit, upperPrompt, 0, static_cast<std::int16_t>(count), SelectionEnd(selection, true))
              : std::nullopt;
    if (!upper) {
      if (!window.traceDrawn) view.DrawPoints(window.first, window.end);
      return;
    }
    if (*upper - *lower >= MinPoints && *upper - *lower <= count) {
      Show(view, {*lower, *upper});
      return;
    }
    ShowBox(toolkit, BoxOf(BoxId::ZoomRange, {Format("%5d", count)}), 100, 50);
  }
}

void ShowSelection(PointRange selection, int pointCount, WaveformView& view) {
  if (selection.Empty()) return;
  Show(view, SelectionWindow(selection, pointCount));
}
