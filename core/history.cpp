#include "core/history.h"

#include <algorithm>
#include <utility>

#include "model/waveform.h"

namespace {

void Push(History& history, std::deque<WaveformSnapshot>& list, WaveformSnapshot snapshot) {
  history.bytes += SnapshotBytes(snapshot);
  list.push_back(std::move(snapshot));
}

WaveformSnapshot PopNewest(History& history, std::deque<WaveformSnapshot>& list) {
  WaveformSnapshot snapshot = std::move(list.back());
  list.pop_back();
  history.bytes -= SnapshotBytes(snapshot);
  return snapshot;
}

void DropOldest(History& history, std::deque<WaveformSnapshot>& list) {
  history.bytes -= SnapshotBytes(list.front());
  list.pop_front();
}

// Drops the oldest undo steps, and then the farthest redo steps, until both
// lists keep within their bounds.
void Trim(History& history) {
  while (history.undo.size() + history.redo.size() > MaxHistorySteps ||
         history.bytes > HistoryByteBudget) {
    if (!history.undo.empty()) {
      DropOldest(history, history.undo);
    } else if (!history.redo.empty()) {
      DropOldest(history, history.redo);
    } else {
      break;
    }
  }
}

bool Step(History& history, std::deque<WaveformSnapshot>& from, std::deque<WaveformSnapshot>& to,
          Waveform& waveform) {
  if (from.empty()) return false;
  const WaveformSnapshot target = PopNewest(history, from);
  Push(history, to, TakeSnapshot(waveform));
  RestoreSnapshot(target, waveform);
  Trim(history);
  return true;
}

}  // namespace

WaveformSnapshot TakeSnapshot(const Waveform& waveform) {
  WaveformSnapshot snapshot;
  const int count = std::clamp<int>(waveform.pointCount, 0, MaxPoints);
  snapshot.points.assign(waveform.points.begin(), waveform.points.begin() + count);
  snapshot.pointCount = waveform.pointCount;
  snapshot.minVolts = waveform.minVolts;
  snapshot.maxVolts = waveform.maxVolts;
  snapshot.amplitudeVpp = waveform.amplitudeVpp;
  snapshot.isDc = waveform.isDc;
  snapshot.offsetVolts = waveform.offsetVolts;
  snapshot.sampleRate = waveform.sampleRate;
  snapshot.triggerSource = waveform.triggerSource;
  snapshot.triggerRate = waveform.triggerRate;
  snapshot.fileName = waveform.fileName;
  snapshot.unipolarScaling = waveform.unipolarScaling;
  snapshot.x1 = waveform.x1;
  snapshot.x2 = waveform.x2;
  return snapshot;
}

void RestoreSnapshot(const WaveformSnapshot& snapshot, Waveform& waveform) {
  std::copy(snapshot.points.begin(), snapshot.points.end(), waveform.points.begin());
  waveform.pointCount = snapshot.pointCount;
  waveform.minVolts = snapshot.minVolts;
  waveform.maxVolts = snapshot.maxVolts;
  waveform.amplitudeVpp = snapshot.amplitudeVpp;
  waveform.isDc = snapshot.isDc;
  waveform.offsetVolts = snapshot.offsetVolts;
  waveform.sampleRate = snapshot.sampleRate;
  waveform.triggerSource = snapshot.triggerSource;
  waveform.triggerRate = snapshot.triggerRate;
  waveform.fileName = snapshot.fileName;
  waveform.unipolarScaling = snapshot.unipolarScaling;
  waveform.x1 = snapshot.x1;
  waveform.x2 = snapshot.x2;
}

std::size_t SnapshotBytes(const WaveformSnapshot& snapshot) {
  return sizeof(WaveformSnapshot) + snapshot.points.size() * sizeof(float) + snapshot.fileName.size();
}

bool SameContent(const WaveformSnapshot& snapshot, const Waveform& waveform) {
  WaveformSnapshot now = TakeSnapshot(waveform);
  now.x1 = snapshot.x1;
  now.x2 = snapshot.x2;
  return now == snapshot;
}

void RecordChange(History& history, WaveformSnapshot before, const Waveform& after) {
  if (SameContent(before, after)) return;
  Push(history, history.undo, std::move(before));
  while (!history.redo.empty()) DropOldest(history, history.redo);
  Trim(history);
}

bool CanUndo(const History& history) { return !history.undo.empty(); }
bool CanRedo(const History& history) { return !history.redo.empty(); }

bool StepBack(History& history, Waveform& waveform) {
  return Step(history, history.undo, history.redo, waveform);
}

bool StepForward(History& history, Waveform& waveform) {
  return Step(history, history.redo, history.undo, waveform);
}
