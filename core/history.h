#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "model/waveform.h"

// The waveform's content as it was, and the window it was shown in (undo
// brings the view back with it).
struct WaveformSnapshot {
  WaveformContent content;
  std::int16_t x1 = 0;
  std::int16_t x2 = 0;

  bool operator==(const WaveformSnapshot&) const = default;
};

// The undo and redo lists: snapshots of the record as it was before each
// change (undo) and before each undo (redo); the newest at the back.
struct History {
  std::deque<WaveformSnapshot> undo;
  std::deque<WaveformSnapshot> redo;
  std::size_t bytes = 0;  // held by both lists together
};

// Bounds of both lists together. A snapshot of the longest waveform takes
// about 65 kB, so the budget keeps at least 64 steps of any length and the
// step bound 100 steps of waveforms up to about 10000 points.
inline constexpr std::size_t MaxHistorySteps = 100;
inline constexpr std::size_t HistoryByteBudget = std::size_t{4} << 20;

WaveformSnapshot TakeSnapshot(const Waveform& waveform);
void RestoreSnapshot(const WaveformSnapshot& snapshot, Waveform& waveform);
// The memory one snapshot holds.
std::size_t SnapshotBytes(const WaveformSnapshot& snapshot);
// True when the record holds the snapshot's content; the window is not
// compared (a view change is no edit).
bool SameContent(const WaveformSnapshot& snapshot, const Waveform& waveform);

// After a command: when the record differs from before, puts before on the
// undo list and empties the redo list; otherwise changes nothing.
void RecordChange(History& history, WaveformSnapshot before, const Waveform& after);
bool CanUndo(const History& history);
bool CanRedo(const History& history);
// Puts the newest undo (or redo) snapshot into the record and the record as
// it was on the other list; false, changing nothing, when the list is empty.
bool StepBack(History& history, Waveform& waveform);
bool StepForward(History& history, Waveform& waveform);
