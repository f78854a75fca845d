#include "display/time_axis.h"

#include <algorithm>
#include <cmath>

#include "core/text_format.h"
#include "display/view_window.h"

namespace {

constexpr int kDivisions = 10;
// Decimals a label may take at most.
constexpr int kMaxDecimals = 6;

// Fewest decimals that write the step exactly, and no more than three
// significant digits of it need.
int StepDecimals(double step) {
  const int most = std::clamp(2 - static_cast<int>(std::floor(std::log10(step))), 0, kMaxDecimals);
  for (int decimals = 0; decimals < most; ++decimals) {
    const double scaled = step * std::pow(10.0, decimals);
    if (std::fabs(scaled - std::round(scaled)) <= 1e-9 * scaled) return decimals;
  }
  return most;
}

}  // namespace

TimeUnit TimeUnitOf(double seconds) {
  static constexpr TimeUnit kUnits[] = {
      {1.0, "s", "s"}, {1e-3, "ms", "ms"}, {1e-6, "\xC2\xB5s", "us"}, {1e-9, "ns", "ns"}};
  if (seconds == 0.0) return kUnits[0];
  for (const TimeUnit& unit : kUnits) {
    if (std::fabs(seconds) >= unit.scale) return unit;
  }
  return kUnits[3];
}

std::vector<AxisLabel> TimeAxisTicks(const ScreenLayout& layout, int first, int end, double sampleRate) {
  if (end <= first || !(sampleRate > 0.0) || layout.cu <= 0) return {};
  // The point each grid line stands for, on the scale the trace is drawn.
  const auto lineTime = [&](int line) {
    return PointPosition(layout.PlotLeft() + line * layout.cu, layout, {first, end}) / sampleRate;
  };
  const double last = lineTime(kDivisions);
  const double step = lineTime(1) - lineTime(0);
  const TimeUnit unit = TimeUnitOf(last);
  // Enough decimals for the step, and for where the window starts.
  const double start = static_cast<double>(first) / sampleRate / unit.scale;
  int decimals = step > 0.0 ? StepDecimals(step / unit.scale) : 0;
  if (start > 0.0) decimals = std::max(decimals, StepDecimals(start));
  std::vector<AxisLabel> ticks;
  for (int i = 0; i <= kDivisions; ++i) {
    ticks.push_back({layout.PlotLeft() + i * layout.cu, Format("%.*f", decimals, lineTime(i) / unit.scale)});
  }
  ticks.back().text += std::string(" ") + unit.name;
  return ticks;
}

std::string FrequencyText(double hertz) {
  struct Unit {
    double scale;
    const char* name;
  };
  static constexpr Unit kUnits[] = {{1e6, "MHz"}, {1e3, "kHz"}};
  Unit unit = {1.0, "Hz"};
  for (const Unit& candidate : kUnits) {
    if (std::fabs(hertz) >= candidate.scale) {
      unit = candidate;
      break;
    }
  }
  return Format("%.3f %s", hertz / unit.scale, unit.name);
}

std::string DurationText(double seconds) {
  const TimeUnit unit = TimeUnitOf(seconds);
  return Format("%.3f %s", seconds / unit.scale, unit.name);
}

std::string SamplingText(int pointCount, double sampleRate) {
  std::string text = "Fs=" + FrequencyText(sampleRate);
  if (pointCount > 0 && sampleRate > 0.0) text += "   Duration=" + DurationText(pointCount / sampleRate);
  return text;
}
