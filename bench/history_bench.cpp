// Timing of the undo history at the largest waveform: a step recorded
// after an edit, and an undo and a redo of it.
#include <benchmark/benchmark.h>

#include "model/history.h"
#include "bench_session.h"

namespace {

void BM_RecordChange(benchmark::State& state) {
  Waveform waveform;
  InstallDownloadSine(waveform);
  PlotWindow window{0, MaxPoints};
  History history;
  for (auto _ : state) {
    WaveformSnapshot before = TakeSnapshot(waveform, window);
    waveform.offsetVolts += 1.0f;
    RecordChange(history, std::move(before), waveform, {{"--offset"}, {}});
    benchmark::ClobberMemory();
  }
}

void BM_UndoRedo(benchmark::State& state) {
  Waveform waveform;
  InstallDownloadSine(waveform);
  PlotWindow window{0, MaxPoints};
  History history;
  WaveformSnapshot before = TakeSnapshot(waveform, window);
  waveform.offsetVolts = 1.0f;
  RecordChange(history, std::move(before), waveform, {{"--offset"}, {}});
  for (auto _ : state) {
    StepBack(history, waveform, window);
    StepForward(history, waveform, window);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_RecordChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMicrosecond);
