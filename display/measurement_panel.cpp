#include "display/measurement_panel.h"

#include <cmath>

#include "core/text_format.h"
#include "display/time_axis.h"
#include "model/waveform.h"
#include "model/measurements.h"

namespace {

std::string Volts(double value) { return Format("%.4f V", std::fabs(value) < 0.00005 ? 0.0 : value); }
std::string Seconds(double value) { return std::isnan(value) ? "none" : DurationText(value); }
std::string Hertz(double value) { return std::isnan(value) ? "none" : FrequencyText(value); }
std::string Plain(double value, const char* format) { return std::isnan(value) ? "none" : Format(format, value); }

}  // namespace

void ToggleMeasurements(MeasurementPanelState& panel) { panel.shown = !panel.shown; }

std::string MeasurementLines(const Measurements& m) {
  std::string text;
  auto add = [&text](const char* name, const std::string& value) { text += Format("%-11s %s\n", name, value.c_str()); };
  add("Vpp", Volts(m.peakToPeak));
  add("Min", Volts(m.minimum));
  add("Max", Volts(m.maximum));
  add("Mean (DC)", Volts(m.mean));
  add("RMS", Volts(m.rms));
  add("AC RMS", Volts(m.acRms));
  add("Crest", Plain(m.crestFactor, "%.4f"));
  add("Duration", Seconds(m.duration));
  add("Period", Seconds(m.period));
  add("Frequency", Hertz(m.frequency));
  add("Rise 10-90", Seconds(m.riseTime));
  add("Fall 90-10", Seconds(m.fallTime));
  add("Duty", Plain(100.0 * m.dutyCycle, "%.2f %%"));
  return text;
}

namespace {

bool SelectionWithin(const Waveform& waveform, const PointRange& selection) {
  return !selection.Empty() && selection.start + selection.length <= waveform.pointCount();
}

}  // namespace

bool Measurable(const Waveform& waveform) { return waveform.pointCount() != 0 && waveform.sampleRate > 0.0f; }

std::span<const float> MeasuredPoints(const Waveform& waveform, const PointRange& selection) {
  const std::span<const float> points(waveform.points());
  if (!SelectionWithin(waveform, selection)) return points;
  return points.subspan(static_cast<std::size_t>(selection.start), static_cast<std::size_t>(selection.length));
}

std::string MeasurementPanelText(const Waveform& waveform, const PointRange& selection, const Measurements& measured) {
  const std::string title = SelectionWithin(waveform, selection)
                                ? Format("Selection %d..%d", selection.start, selection.start + selection.length - 1)
                                : std::string("Whole waveform");
  return title + "\n" + MeasurementLines(measured);
}
