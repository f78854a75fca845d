#include "display/readout.h"

#include <cmath>
#include <cstdlib>

#include "core/text_format.h"
#include "display/time_axis.h"
#include "display/trace_columns.h"
#include "model/waveform.h"

std::string ReadoutText(const Waveform& waveform, const ViewWindow& window, const ScreenLayout& layout, int x, int y) {
  if (!window.traceDrawn || y < layout.PlotTop() - 1 || y > layout.PlotBottom()) return "";
  const std::optional<int> index = PointAtPixelX(x, layout, window.first, window.end, waveform.pointCount());
  if (!index) return "";
  std::string text = Format("Point %d   %.4f V", *index, static_cast<double>(waveform.points()[*index]));
  if (waveform.sampleRate > 0.0f) {
    text += "   " + DurationText(*index / static_cast<double>(waveform.sampleRate));
  }
  return text;
}

namespace {

bool Placed(int cursor, const Waveform& waveform) { return cursor >= 0 && cursor < waveform.pointCount(); }

// Volts with four decimals; a value that rounds to zero shows no sign.
std::string VoltText(double volts) { return Format("%.4f V", std::fabs(volts) < 0.00005 ? 0.0 : volts); }

std::string CursorPoint(const char* name, int cursor, const Waveform& waveform) {
  return Format("%s %d ", name, cursor) + VoltText(waveform.points()[cursor]);
}

}  // namespace

std::string SelectionText(const Waveform& waveform, const PointRange& selection) {
  if (selection.Empty()) return "";
  std::string text = Format("Selection %d..%d   %d points", selection.start, selection.start + selection.length - 1,
                            selection.length);
  if (waveform.sampleRate > 0.0f) text += "   " + DurationText(selection.length / static_cast<double>(waveform.sampleRate));
  return text;
}

std::string CursorText(const Waveform& waveform, const ViewMarks& marks) {
  const int c1 = marks.cursors[0], c2 = marks.cursors[1];
  const bool one = Placed(c1, waveform), two = Placed(c2, waveform);
  if (!one && !two) return "";
  if (!one || !two) return one ? CursorPoint("C1", c1, waveform) : CursorPoint("C2", c2, waveform);
  std::string text = CursorPoint("C1", c1, waveform) + "   " + CursorPoint("C2", c2, waveform);
  const double dv = static_cast<double>(waveform.points()[c2]) - waveform.points()[c1];
  if (waveform.sampleRate > 0.0f) text += "   Δt=" + DurationText((c2 - c1) / static_cast<double>(waveform.sampleRate));
  text += "   ΔV=" + VoltText(dv);
  if (waveform.sampleRate > 0.0f && c2 != c1) {
    text += "   1/Δt=" + FrequencyText(waveform.sampleRate / static_cast<double>(std::abs(c2 - c1)));
  }
  return text;
}
