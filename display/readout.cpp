#include "display/readout.h"

#include <cmath>

#include "core/text_format.h"
#include "display/trace_columns.h"
#include "model/waveform.h"

std::string TimeText(double seconds) {
  struct Unit {
    double scale;
    const char* name;
  };
  static constexpr Unit kUnits[] = {{1.0, "s"}, {1e-3, "ms"}, {1e-6, "us"}};
  Unit unit = {1e-9, "ns"};
  if (seconds == 0.0) unit = kUnits[0];
  for (const Unit& candidate : kUnits) {
    if (std::fabs(seconds) >= candidate.scale) {
      unit = candidate;
      break;
    }
  }
  return Format("%.3f %s", seconds / unit.scale, unit.name);
}

std::string ReadoutText(const Waveform& waveform, const ScreenLayout& layout, int x, int y) {
  if (waveform.traceDrawn != 1 || y < layout.PlotTop() - 1 || y > layout.PlotBottom()) return "";
  const std::optional<int> index = PointAtPixelX(x, layout, waveform.x1, waveform.x2, waveform.pointCount);
  if (!index) return "";
  std::string text = Format("Point %d   %.4f V", *index, static_cast<double>(waveform.points[*index]));
  if (waveform.sampleRate > 0.0f) {
    text += "   " + TimeText(*index / static_cast<double>(waveform.sampleRate));
  }
  return text;
}
