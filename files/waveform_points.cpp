#include "files/waveform_points.h"

#include <optional>

#include "files/waveform_text.h"
#include "platform/os.h"

WaveformPoints ReadWaveformPoints(Os& os, const std::string& path) {
  WaveformPoints read;
  const OpenedSource opened = os.OpenFile(path);
  if (!opened.source) {
    read.error = "could not be read: " + opened.failure + ".";
    return read;
  }
  NumberReader reader(*opened.source);
  auto refuse = [&reader, &read](const std::string& why) {
    read.points.clear();
    read.error = reader.SourceFailure().empty() ? why : "could not be read: " + reader.SourceFailure() + ".";
    return read;
  };
  const std::optional<std::int64_t> count = reader.NextInteger();
  if (!count) return refuse("Invalid file format.");
  if (!PointCountValid(*count)) return refuse("Invalid Number of Points value.\nMin= 8, Max= 16300.");
  if (!reader.NextFloat() || !reader.NextInteger() || !reader.NextDouble()) return refuse("Invalid file format.");
  read.points.reserve(static_cast<std::size_t>(*count));
  for (std::int64_t i = 0; i < *count; ++i) {
    const std::optional<float> volts = reader.NextFloat();
    if (!volts) return refuse("Invalid file format.");
    if (!VoltageValid(*volts)) return refuse("An invalid data voltage was \nfound in the file.\nMin= -10.0 V, Max= 10.0 V.");
    read.points.push_back(*volts);
  }
  return read;
}
