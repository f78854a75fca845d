#include "model/point_table.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/number_entry.h"
#include "core/text_catalogue.h"
#include "core/text_format.h"
#include "model/edits.h"
#include "model/waveform_view.h"
#include "platform/toolkit.h"

namespace {

// The first edited row whose text is refused (its note shown), or -1 when
// every edited value was accepted into `points`. A row left as shown keeps
// its point exactly, not as rounded for the table.
int CheckValues(Toolkit& toolkit, const std::vector<std::string>& shown, const std::vector<std::string>& texts,
                float* points) {
  for (std::size_t row = 0; row < texts.size(); ++row) {
    if (texts[row] == shown[row]) continue;
    if (CheckRealText(toolkit, texts[row], MinDcLevel, MaxDcLevel, points[row]) != EntryCheck::Accepted) {
      return static_cast<int>(row);
    }
  }
  return -1;
}

}  // namespace

PointRange MarkedPoints(const PointRange& selection, const PlotWindow& window) {
  if (!selection.Empty()) return selection;
  return {static_cast<std::int16_t>(window.first), static_cast<std::int16_t>(window.end - window.first)};
}

void EditPointTable(Waveform& waveform, Toolkit& toolkit, WaveformView& view, const PointRange& range) {
  std::vector<std::string> labels;
  std::vector<std::string> texts;
  for (int i = range.start; i < range.start + range.length; ++i) {
    labels.push_back(std::to_string(i));
    texts.push_back(Format("%.4f", static_cast<double>(waveform.points()[static_cast<std::size_t>(i)])));
  }
  const std::vector<std::string> shown = texts;
  std::vector<float> volts(waveform.points().begin() + range.start,
                           waveform.points().begin() + range.start + range.length);
  int focus = 0;
  while (EditTable(toolkit, TableId::Points, labels, texts, focus)) {
    focus = CheckValues(toolkit, shown, texts, volts.data());
    if (focus >= 0) continue;
    view.EraseTrace();
    waveform.ChangePoints(
        [&](std::span<float> points) { std::copy(volts.begin(), volts.end(), points.begin() + range.start); },
        NominalAmplitude::Measured);
    break;
  }
  view.DrawShown();
}
