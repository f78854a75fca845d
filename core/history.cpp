/*
 * Keeps undo and redo as two lists of whole snapshots. RecordChange stores the state before a
 * command and clears redo; StepBack and StepForward are one move with the lists swapped. Both
 * lists share one byte count, so snapshots are added and removed only through the helpers that
 * adjust it.
 */
#include "core/history.h"

#include <utility>


namespace {

void Push(History& history, std::deque<WaveformSnapshot>& list, WaveformSnapshot snapshot) {
  // Counted before the move, which takes the points out of snapshot.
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
    // Redo steps go only once no undo step is left.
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
  // The present state must be saved before RestoreSnapshot overwrites it.
  Push(history, to, TakeSnapshot(waveform));
  RestoreSnapshot(target, waveform);
  Trim(history);
  return true;
}

}  // namespace

WaveformSnapshot TakeSnapshot(const Waveform& waveform) { return {waveform, waveform.x1, waveform.x2}; }

void RestoreSnapshot(const WaveformSnapshot& snapshot, Waveform& waveform) {
  // Assigns the content part alone; the window is restored separately below.
  static_cast<WaveformContent&>(waveform) = snapshot.content;
  waveform.x1 = snapshot.x1;
  waveform.x2 = snapshot.x2;
}

std::size_t SnapshotBytes(const WaveformSnapshot& snapshot) {
  const WaveformContent& content = snapshot.content;
  // Uses sizes, not capacities, so that a snapshot subtracts on removal exactly what it added.
  return sizeof(WaveformSnapshot) + content.points.size() * sizeof(float) + content.fileName.size();
}

bool SameContent(const WaveformSnapshot& snapshot, const Waveform& waveform) {
  return snapshot.content == waveform;
}

void RecordChange(History& history, WaveformSnapshot before, const Waveform& after) {
  // Comes first, so a command that changed nothing keeps the redo list.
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
