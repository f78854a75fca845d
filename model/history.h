#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "model/plot_window.h"
#include "model/waveform.h"

// The waveform's content as it was, and the window it was shown in (undo
// brings the view back with it).
struct WaveformSnapshot {
  WaveformContent content;
  PlotWindow window;

  bool operator==(const WaveformSnapshot&) const = default;
};

// How a step is written in the session's script: the zep-cli words that
// make it. Words starting with "--" are switches that change the waveform
// as it is; other words start a new waveform (a subcommand and its
// operands and switches), fed `input` on standard input when that is not
// empty. No words: the step is not written (it left the waveform empty).
struct StepRecord {
  std::vector<std::string> words;
  std::string input;

  bool Starts() const { return words.empty() || !words.front().starts_with("--"); }
};

// One step of a list: the record as it was before the step (undo) or after
// it (redo), and how the step is written.
struct HistoryStep {
  WaveformSnapshot snapshot;
  StepRecord record;
};

// The undo and redo lists: snapshots of the record as it was before each
// change (undo) and before each undo (redo); the newest at the back.
struct History {
  std::deque<HistoryStep> undo;
  std::deque<HistoryStep> redo;
  std::size_t bytes = 0;  // held by both lists together
  // The records of the steps that fell off the undo list, oldest first,
  // from the last one that starts a new waveform: the script needs them.
  std::vector<StepRecord> settled;
  // Writes a change that came without a record of its own; set by the
  // shell (a change stays unwritten without it).
  std::function<StepRecord(const WaveformSnapshot& before, const Waveform& after)> describe;
};

// Bounds of both lists together. A snapshot of the longest waveform takes
// about 65 kB, so the budget keeps at least 64 steps of any length and the
// step bound 100 steps of waveforms up to about 10000 points.
inline constexpr std::size_t MaxHistorySteps = 100;
inline constexpr std::size_t HistoryByteBudget = std::size_t{4} << 20;

WaveformSnapshot TakeSnapshot(const Waveform& waveform, PlotWindow window);
void RestoreSnapshot(const WaveformSnapshot& snapshot, Waveform& waveform, PlotWindow& window);
// The memory one snapshot holds.
std::size_t SnapshotBytes(const WaveformSnapshot& snapshot);
// True when the record holds the snapshot's content, its points to the bit
// (-0 and 0 are written apart); the window is not compared (a view change
// is no edit).
bool SameContent(const WaveformSnapshot& snapshot, const Waveform& waveform);

// After a command: when the record differs from before, puts before on the
// undo list with how the step is written (by `describe` when the record is
// empty) and empties the redo list; otherwise changes nothing.
void RecordChange(History& history, WaveformSnapshot before, const Waveform& after, StepRecord record = {});
// The records of the steps that made the waveform as it is, oldest first,
// from the last one that starts a new waveform (all of them when none does).
std::vector<StepRecord> AppliedRecords(const History& history);
bool CanUndo(const History& history);
bool CanRedo(const History& history);
// Puts the newest undo (or redo) snapshot into the record and the window,
// and the record as it was on the other list; false, changing nothing, when
// the list is empty.
bool StepBack(History& history, Waveform& waveform, PlotWindow& window);
bool StepForward(History& history, Waveform& waveform, PlotWindow& window);
