#include "display/time_axis.h"

#include <algorithm>
#include <cmath>

#include "core/text_format.h"
#include "display/view_window.h"

namespace {

// No more steps are tried than from a tick every pixel to one tick in all.
constexpr int kMostSteps = 64;
// Times within this fraction of a step of a multiple are that multiple.
constexpr double kStepSlack = 1e-9;

double PowerOfTen(int exponent) { return std::pow(10.0, exponent); }

// The labels of the ticks of one step, or none when they would run together.
std::vector<AxisLabel> LabelsOfStep(const ScreenLayout& layout, PlotWindow window, double sampleRate,
                                    const TextWidth& width, int gap, TickStep step) {
  const double from = window.first / sampleRate;
  const double to = (window.end - 1) / sampleRate;
  const double seconds = step.Seconds();
  const auto firstMultiple = static_cast<long long>(std::ceil(from / seconds - kStepSlack));
  const auto lastMultiple = static_cast<long long>(std::floor(to / seconds + kStepSlack));
  const TimeUnit unit = TimeUnitOf(std::max(std::fabs(lastMultiple * seconds), seconds));
  std::vector<AxisLabel> labels;
  int lastRight = 0;
  for (long long multiple = firstMultiple; multiple <= lastMultiple; ++multiple) {
    std::string text = TickText(multiple, step, unit);
    if (multiple == lastMultiple) text += std::string(" ") + unit.name;
    // A point's time gives back its index, not a neighbour of it.
    double position = multiple * seconds * sampleRate;
    if (std::fabs(position - std::round(position)) < 1e-6) position = std::round(position);
    const int x = PositionPixelX(position, layout, window);
    const int textWidth = width(text);
    const int left = LabelLeft(x, textWidth, layout.screenWidth);
    if (!labels.empty() && lastRight + gap > left) return {};
    lastRight = left + textWidth;
    labels.push_back({x, std::move(text)});
  }
  return labels;
}

}  // namespace

double TimeUnit::Seconds() const { return PowerOfTen(exponent); }

TimeUnit TimeUnitOf(double seconds) {
  static constexpr TimeUnit kUnits[] = {{0, "s"}, {-3, "ms"}, {-6, "\xC2\xB5s"}, {-9, "ns"}};
  if (seconds == 0.0) return kUnits[0];
  for (const TimeUnit& unit : kUnits) {
    if (std::fabs(seconds) >= unit.Seconds()) return unit;
  }
  return kUnits[3];
}

double TickStep::Seconds() const { return mantissa * PowerOfTen(exponent); }

TickStep TickStep::Larger() const {
  if (mantissa == 1) return {2, exponent};
  if (mantissa == 2) return {5, exponent};
  return {1, exponent + 1};
}

TickStep StepAtLeast(double seconds) {
  TickStep step{1, static_cast<int>(std::floor(std::log10(seconds)))};
  // The logarithm may land a hair below a power of ten.
  if (step.Seconds() > seconds * (1.0 + kStepSlack)) --step.exponent;
  while (step.Seconds() < seconds * (1.0 - kStepSlack)) step = step.Larger();
  return step;
}

std::string TickText(long long multiple, TickStep step, TimeUnit unit) {
  const int decimals = std::max(0, unit.exponent - step.exponent);
  const double value = static_cast<double>(multiple) * step.mantissa * PowerOfTen(step.exponent - unit.exponent);
  return Format("%.*f", decimals, value);
}

std::vector<AxisLabel> TimeAxisTicks(const ScreenLayout& layout, PlotWindow window, double sampleRate,
                                     const TextWidth& width, int gap) {
  if (window.end <= window.first || !(sampleRate > 0.0) || layout.PlotWidth() <= 0) return {};
  // The window's duration, a point's at least; the first step tried puts a
  // tick on every pixel column.
  const double span = std::max(window.end - 1 - window.first, 1) / sampleRate;
  TickStep step = StepAtLeast(span / layout.PlotWidth());
  std::vector<AxisLabel> labels;
  for (int tried = 0; tried < kMostSteps; ++tried, step = step.Larger()) {
    labels = LabelsOfStep(layout, window, sampleRate, width, gap, step);
    // A step longer than the window leaves one tick at most: take it.
    if (!labels.empty() || step.Seconds() > span) break;
  }
  return labels;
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
  return Format("%.3f %s", seconds / unit.Seconds(), unit.name);
}

std::string SamplingText(int pointCount, double sampleRate) {
  std::string text = "Fs=" + FrequencyText(sampleRate);
  if (pointCount > 0 && sampleRate > 0.0) text += "   Duration=" + DurationText(pointCount / sampleRate);
  return text;
}
