// Timing of a long scope capture made into a waveform: a million rows of
// time and volts read, checked and resampled to the largest waveform, as
// File / Import CSV and zep-cli import do.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/text_format.h"
#include "files/csv_waveform.h"
#include "model/waveform.h"

namespace {

constexpr int kRows = 1000000;

std::string Capture() {
  std::string text = "time,volts\n";
  for (int i = 0; i < kRows; ++i) text += Format("%.9g,%.4f\n", i * 1e-7, 2.0 * std::sin(i * 1e-4));
  return text;
}

void BM_ImportMillionRows(benchmark::State& state) {
  const std::string text = Capture();
  for (auto _ : state) {
    const CsvWaveform imported = ImportCsv(text, {}, MaxPoints);
    if (!imported.error.empty()) state.SkipWithError(imported.error.c_str());
    benchmark::DoNotOptimize(imported.volts.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

}  // namespace

BENCHMARK(BM_ImportMillionRows)->Unit(benchmark::kMillisecond);
