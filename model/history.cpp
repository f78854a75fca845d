#include "model/history.h"

#include <cstring>
#include <utility>


namespace {

std::size_t StepBytes(const HistoryStep& step) {
  std::size_t bytes = SnapshotBytes(step.snapshot) + step.record.input.size();
  for (const std::string& word : step.record.words) bytes += word.size();
  return bytes;
}

void Push(History& history, std::deque<HistoryStep>& list, HistoryStep step) {
  history.bytes += StepBytes(step);
  list.push_back(std::move(step));
}

HistoryStep PopNewest(History& history, std::deque<HistoryStep>& list) {
  HistoryStep step = std::move(list.back());
  list.pop_back();
  history.bytes -= StepBytes(step);
  return step;
}

void DropOldest(History& history, std::deque<HistoryStep>& list) {
  history.bytes -= StepBytes(list.front());
  list.pop_front();
}

// The oldest undo step leaves the list; its record stays for the script.
void SettleOldest(History& history) {
  StepRecord& record = history.undo.front().record;
  if (record.Starts()) history.settled.clear();
  history.settled.push_back(std::move(record));
  DropOldest(history, history.undo);
}

// Drops the oldest undo steps, and then the farthest redo steps, until both
// lists keep within their bounds.
void Trim(History& history) {
  while (history.undo.size() + history.redo.size() > MaxHistorySteps ||
         history.bytes > HistoryByteBudget) {
    if (!history.undo.empty()) {
      SettleOldest(history);
    } else if (!history.redo.empty()) {
      DropOldest(history, history.redo);
    } else {
      break;
    }
  }
}

// The step keeps its record as it moves from one list to the other.
bool Step(History& history, std::deque<HistoryStep>& from, std::deque<HistoryStep>& to, Waveform& waveform,
          PlotWindow& window) {
  if (from.empty()) return false;
  HistoryStep target = PopNewest(history, from);
  WaveformSnapshot now = TakeSnapshot(waveform, window);
  RestoreSnapshot(target.snapshot, waveform, window);
  target.snapshot = std::move(now);
  Push(history, to, std::move(target));
  Trim(history);
  return true;
}

}  // namespace

WaveformSnapshot TakeSnapshot(const Waveform& waveform, PlotWindow window) { return {waveform, window}; }

void RestoreSnapshot(const WaveformSnapshot& snapshot, Waveform& waveform, PlotWindow& window) {
  static_cast<WaveformContent&>(waveform) = snapshot.content;
  window = snapshot.window;
}

std::size_t SnapshotBytes(const WaveformSnapshot& snapshot) {
  const WaveformContent& content = snapshot.content;
  return sizeof(WaveformSnapshot) + content.points().size() * sizeof(float) + content.fileName.size();
}

bool SameContent(const WaveformSnapshot& snapshot, const Waveform& waveform) {
  // Points compare to the bit: a -0 the file writes as "-0.0000" is a change.
  const std::vector<float>& before = snapshot.content.points();
  return snapshot.content == waveform &&
         (before.empty() || std::memcmp(before.data(), waveform.points().data(), before.size() * sizeof(float)) == 0);
}

void RecordChange(History& history, WaveformSnapshot before, const Waveform& after, StepRecord record) {
  if (SameContent(before, after)) return;
  if (record.words.empty() && history.describe) record = history.describe(before, after);
  Push(history, history.undo, {std::move(before), std::move(record)});
  while (!history.redo.empty()) DropOldest(history, history.redo);
  Trim(history);
}

bool CanUndo(const History& history) { return !history.undo.empty(); }
bool CanRedo(const History& history) { return !history.redo.empty(); }

bool StepBack(History& history, Waveform& waveform, PlotWindow& window) {
  return Step(history, history.undo, history.redo, waveform, window);
}

bool StepForward(History& history, Waveform& waveform, PlotWindow& window) {
  return Step(history, history.redo, history.undo, waveform, window);
}

std::vector<StepRecord> AppliedRecords(const History& history) {
  std::vector<StepRecord> records = history.settled;
  for (const HistoryStep& step : history.undo) {
    if (step.record.Starts()) records.clear();
    records.push_back(step.record);
  }
  return records;
}
