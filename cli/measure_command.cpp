#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "cli/cli_run.h"
#include "cli/subcommands.h"
#include "core/text_format.h"
#include "display/measurement_panel.h"
#include "synth/measurements.h"

namespace {

std::string JsonNumber(double value) { return std::isfinite(value) ? Format("%.9g", value) : "null"; }

// One JSON object, the values in SI units; null for a value the points do
// not have.
std::string MeasurementJson(const Measurements& m) {
  const std::pair<const char*, double> fields[] = {
      {"points", m.count},        {"vpp", m.peakToPeak},           {"min", m.minimum},
      {"max", m.maximum},         {"mean", m.mean},                {"rms", m.rms},
      {"ac_rms", m.acRms},        {"crest_factor", m.crestFactor}, {"duration_s", m.duration},
      {"period_s", m.period},     {"frequency_hz", m.frequency},   {"rise_time_s", m.riseTime},
      {"fall_time_s", m.fallTime}, {"duty_cycle", m.dutyCycle},
  };
  std::string text = "{";
  for (const auto& [name, value] : fields) {
    if (text.size() > 1) text += ", ";
    text += Format("\"%s\": %s", name, JsonNumber(value).c_str());
  }
  return text + "}\n";
}

int RunMeasure(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("measure", "needs one FILE");
  CliRun run(parsed.Has("quiet"));
  run.Run(OpenStep(parsed.operands[0]));
  const Waveform& waveform = run.session.waveform;
  const Measurements measured = Measure(waveform.points(), waveform.sampleRate);
  const std::string text = parsed.Has("json") ? MeasurementJson(measured) : MeasurementLines(measured);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

Subcommand MeasureSubcommand() {
  return {"measure",
          "FILE",
          "measure a waveform file as Analyze / Measurements does",
          {{"json", 0, "", "print one JSON object, the values in volts, seconds and hertz"}, QuietSwitch()},
          "Prints Vpp, min, max, mean (DC), RMS, AC RMS, crest factor, duration,\n"
          "the period and frequency of the fundamental, the rise and fall time\n"
          "(10-90 %) of the first edges and the duty cycle of the whole waveform\n"
          "(\"-\": standard input); a value the waveform does not have is \"none\"\n"
          "(null in JSON).\n",
          RunMeasure};
}
