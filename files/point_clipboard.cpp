#include "files/point_clipboard.h"

#include <algorithm>
#include <vector>

#include "app/session.h"
#include "files/csv_waveform.h"
#include "files/waveform_text.h"
#include "model/edits.h"
#include "model/point_table.h"
#include "platform/toolkit.h"

namespace {

// Where a paste starts: the selection, else the first cursor placed.
int PasteStart(const Session& session) {
  const ViewMarks& marks = session.marks;
  if (!marks.selection.Empty()) return marks.selection.start;
  for (const std::int16_t cursor : marks.cursors) {
    if (cursor >= 0) return cursor;
  }
  return 0;
}

// The pasted values, or why they are refused (a note shown): volts a
// waveform file may hold.
bool ReadPasted(Toolkit& toolkit, std::vector<float>& values) {
  const CsvSamples samples = ReadCsvSamples(toolkit.ClipboardText(), {.maxVolts = MaxFileVolts});
  if (!samples.error.empty()) {
    toolkit.ShowMessageBox(-1, -1, "Note:", "Nothing was pasted:\n" + samples.error);
    return false;
  }
  values.assign(samples.volts.begin(), samples.volts.end());
  return true;
}

}  // namespace

void CopyPoints(Session& session) {
  const Waveform& waveform = session.waveform;
  const PointRange range = MarkedPoints(session);
  const float* points = waveform.points.data();
  session.toolkit.SetClipboard(FormatVoltLines(points, range.length, range.start),
                               FormatCsv(points, range.length, waveform.sampleRate, range.start));
  session.view.DrawPoints(session.window.first, session.window.end);
}

void PastePoints(Session& session) {
  Waveform& waveform = session.waveform;
  std::vector<float> values;
  if (ReadPasted(session.toolkit, values)) {
    const int start = PasteStart(session);
    const std::size_t room = static_cast<std::size_t>(std::max(0, waveform.pointCount() - start));
    values.resize(std::min(values.size(), room));
    std::vector<float> pasted = waveform.points;
    std::copy(values.begin(), values.end(), pasted.begin() + start);
    const auto [lowest, highest] = std::minmax_element(pasted.begin(), pasted.end());
    if (*highest - *lowest > MaxFileSpan) {
      session.toolkit.ShowMessageBox(-1, -1, "Note:", "Nothing was pasted:\nWaveform Vpp is greater than 15.0 V!");
    } else {
      waveform.points = std::move(pasted);
      RecomputeExtremesAndAmplitude(session);
    }
  }
  session.view.DrawPoints(session.window.first, session.window.end);
}
