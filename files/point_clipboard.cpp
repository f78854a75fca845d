#include "files/point_clipboard.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/text_catalogue.h"
#include "files/csv_waveform.h"
#include "files/waveform_text.h"
#include "model/edits.h"
#include "model/waveform.h"
#include "model/waveform_view.h"
#include "platform/toolkit.h"

namespace {

// The pasted values, or why they are refused (a note shown): volts a
// waveform file may hold.
bool ReadPasted(Clipboard& clipboard, MessageBoxes& boxes, std::vector<float>& values) {
  const CsvSamples samples = ReadCsvSamples(clipboard.ClipboardText(), {.maxVolts = MaxFileVolts});
  if (!samples.error.empty()) {
    ShowBox(boxes, BoxOf(BoxId::NothingPasted, {samples.error}));
    return false;
  }
  values.assign(samples.volts.begin(), samples.volts.end());
  return true;
}

}  // namespace

void CopyPoints(Clipboard& clipboard, const Waveform& waveform, int start, int length, WaveformView& view) {
  const float* points = waveform.points().data();
  clipboard.SetClipboard(FormatVoltLines(points, length, start), FormatCsv(points, length, waveform.sampleRate, start));
  view.DrawShown();
}

void PastePoints(Clipboard& clipboard, MessageBoxes& boxes, Waveform& waveform, int start, WaveformView& view) {
  std::vector<float> values;
  if (ReadPasted(clipboard, boxes, values)) {
    const std::size_t room = static_cast<std::size_t>(std::max(0, waveform.pointCount() - start));
    values.resize(std::min(values.size(), room));
    std::vector<float> pasted = waveform.points();
    std::copy(values.begin(), values.end(), pasted.begin() + start);
    const auto [lowest, highest] = std::minmax_element(pasted.begin(), pasted.end());
    if (*highest - *lowest > MaxFileSpan) {
      ShowBox(boxes, BoxOf(BoxId::NothingPasted, {CatalogueBox(BoxId::VppTooHigh).text}));
    } else {
      waveform.SetPoints(std::move(pasted), NominalAmplitude::Measured);
    }
  }
  view.DrawShown();
}
