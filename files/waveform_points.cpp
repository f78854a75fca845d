#include "files/waveform_points.h"

#include <optional>

#include "core/text_catalogue.h"
#include "files/waveform_text.h"
#include "platform/os.h"

namespace {

std::string UnreadableReason(const std::string& failure) { return "could not be read: " + failure + "."; }

}  // namespace

WaveformPoints ReadWaveformPoints(Os& os, const std::string& path) {
  WaveformPoints read;
  const OpenedSource opened = os.OpenFile(path);
  if (!opened.source) {
    read.error = UnreadableReason(opened.failure);
    return read;
  }
  NumberReader reader(*opened.source);
  // A refusal tells why in the words of the load's box of that name.
  auto refuse = [&reader, &read](BoxId why) {
    read.points.clear();
    read.error = reader.SourceFailure().empty() ? CatalogueBox(why).text : UnreadableReason(reader.SourceFailure());
    return read;
  };
  const std::optional<std::int64_t> count = reader.NextInteger();
  if (!count) return refuse(BoxId::FileFormatInvalid);
  if (!PointCountValid(*count)) return refuse(BoxId::PointCountInvalid);
  if (!reader.NextFloat() || !reader.NextInteger() || !reader.NextDouble()) return refuse(BoxId::FileFormatInvalid);
  read.points.reserve(static_cast<std::size_t>(*count));
  for (std::int64_t i = 0; i < *count; ++i) {
    const std::optional<float> volts = reader.NextFloat();
    if (!volts) return refuse(BoxId::FileFormatInvalid);
    if (!VoltageValid(*volts)) return refuse(BoxId::VoltageInvalid);
    read.points.push_back(*volts);
  }
  return read;
}
