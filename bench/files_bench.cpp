// Timing of File / Save and File / Open of the largest waveform, on a real
// file in a temporary directory, as the editor runs them (prompt answered,
// overwrite confirmed, the file picked from its listing).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench_session.h"
#include "app/file_rows.h"
#include "model/waveform.h"
#include "support/temp_dir.h"

namespace {

// A session holding a 7-period sine of MaxPoints points at 5 Vpp, whose
// prompts name path and whose picker picks its first name.
void Prepare(BenchSession& s, const std::string& path) {
  Waveform& waveform = s.session->waveform;
  std::vector<float> points(MaxPoints);
  for (int i = 0; i < MaxPoints; ++i) {
    points[static_cast<std::size_t>(i)] = static_cast<float>(2.5 * std::sin(2 * M_PI * 7 * i / MaxPoints));
  }
  waveform.SetPoints(std::move(points), NominalAmplitude::Kept);
  waveform.sampleRate = 40000000.0f;
  s.toolkit.answerPrompt = [path](PromptId id, const std::string&, const std::string&) -> std::optional<std::string> {
    if (id == PromptId::SavePath) return path;
    return std::filesystem::path(path).parent_path().string() + "/*.wav";
  };
  s.toolkit.runPicker = [](const std::vector<std::string>&, int&, int& selected) {
    selected = 0;
    return PickerExit::Okay;
  };
}

void BM_SaveWaveformFile(benchmark::State& state) {
  TempDir directory;
  BenchSession s(640, 480);
  const std::string path = directory / "wave.wav";
  Prepare(s, path);
  for (auto _ : state) {
    s.session->files.saveNameReady = true;
    SaveWaveformFile(*s.session, MaxPoints);
  }
  for (const std::string& box : s.toolkit.Boxes()) {
    if (box.rfind("Error:", 0) == 0) state.SkipWithError(box.c_str());
  }
}
BENCHMARK(BM_SaveWaveformFile)->Unit(benchmark::kMillisecond);

void BM_LoadWaveformFile(benchmark::State& state) {
  TempDir directory;
  BenchSession s(640, 480);
  const std::string path = directory / "wave.wav";
  Prepare(s, path);
  s.session->files.saveNameReady = true;
  SaveWaveformFile(*s.session, MaxPoints);
  for (auto _ : state) {
    LoadWaveformFile(*s.session);
    if (s.session->waveform.pointCount() != MaxPoints) state.SkipWithError("the file did not load");
  }
}
BENCHMARK(BM_LoadWaveformFile)->Unit(benchmark::kMillisecond);

}  // namespace
