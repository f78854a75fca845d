// The waveform download over RS-232 to fg81x-sim on a pseudo-terminal: a
// 16300-point waveform at 19200 and 9600 baud, where the simulator takes
// bytes no faster than the line would, and with no pacing at all. Reports
// the ratio of the download's time to the wire time of every byte sent
// (11 bits each at 8N2).
//
//   build/bench/download_bench [--fg81x-sim PATH]

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/session.h"
#include "link/command_channel.h"
#include "link/download.h"
#include "link/serial_channel.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/os.h"
#include "platform/posix_serial_device.h"
#include "platform/toolkit.h"
#include "sim/pty_server.h"
#include "sim/sim_process.h"

namespace {

std::string simulatorPath = FG81X_SIM_PROGRAM;

// A toolkit nobody answers: the download only opens and closes its wait
// box; any message box means the run went wrong.
class SilentToolkit : public Toolkit {
 public:
  void ShowMessageBox(int, int, const std::string& title, const std::string& text) override {
    messages += title + " " + text + "\n";
  }
  int AskConfirmation(int, int, const std::string&, const std::string&) override { return -1; }
  bool PromptText(int, int, const std::string&, std::string&, int) override { return false; }
  void OpenWaitBox(int, int, const std::string&) override {}
  void UpdateWaitBox(int) override {}
  void CloseWaitBox() override {}
  int OpenProgressMeter(int, int, const std::string&, const std::string&) override { return 0; }
  void UpdateProgressMeter(int, int) override {}
  void CloseProgressMeter(int) override {}
  void ShowForm(Form&, int, int) override {}
  int RunForm(Form&, int) override { return -1; }
  void HideForm(Form&) override {}
  void ShowFilePicker(const std::string&, const std::vector<std::string>&) override {}
  PickerExit RunFilePicker(int&, int&) override { return PickerExit::Cancel; }
  void HideFilePicker() override {}
  MenuChoice RunMenuBar(const MenuBar&) override { return MakeMenuChoice(0, 3); }
  void ToggleMenuBarEntry(MenuBar&, int) override {}
  void SoundBeep() override {}

  std::string messages;
};

// The POSIX serial device, counting the bytes the line took.
class CountingSerialDevice : public PosixSerialDevice {
 public:
  long Write(const char* data, std::size_t size, int timeoutMilliseconds) override {
    const long n = PosixSerialDevice::Write(data, size, timeoutMilliseconds);
    if (n > 0) bytesWritten += n;
    return n;
  }
  long bytesWritten = 0;
};

void InstallSine(Waveform& waveform) {
  waveform.pointCount = MaxPoints;
  for (int i = 0; i < MaxPoints; ++i) {
    waveform.points[i] = static_cast<float>(2.0 * std::sin(2.0 * M_PI * 10.0 * i / MaxPoints));
  }
  waveform.minVolts = -2.0f;
  waveform.maxVolts = 2.0f;
  waveform.amplitudeVpp = 4.0f;
  waveform.isDc = 0;
}

// One download at the given line rate (0: the simulator takes bytes as fast
// as they come). Timed until the generator has answered a query sent after
// it, so every byte has been taken off the line.
void BM_Download(benchmark::State& state) {
  const int baud = static_cast<int>(state.range(0));
  for (auto _ : state) {
    fg81x::SimProcess sim;
    std::vector<std::string> switches;
    if (baud > 0) switches = {"--baud", std::to_string(baud)};
    const std::string error = sim.Start(simulatorPath, switches);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    SilentToolkit toolkit;
    Canvas canvas(640, 480, Colour::White);
    PosixOs os;
    Session session(toolkit, canvas, os);
    CountingSerialDevice device;
    session.serial = &device;
    session.options.com2Device = sim.DeviceName();
    session.link.settings = {.interface = Rs232, .baudCode = 192, .comPort = 2, .linkReady = 1};
    if (!InitSerialPort(session)) {
      state.SkipWithError("the simulator's device did not open");
      return;
    }
    InstallSine(session.waveform);

    const auto start = std::chrono::steady_clock::now();
    ScaleToDacCodes(session);
    DownloadWaveform(session);
    SendCommand(session, session.link.settings.address, "*IDN?");
    const int answered = SerialReadLine(session);
    const auto end = std::chrono::steady_clock::now();

    if (answered != 1 || !toolkit.messages.empty()) {
      state.SkipWithError(("the download failed: " + toolkit.messages).c_str());
      return;
    }
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    state.counters["bytes"] = static_cast<double>(device.bytesWritten);
    if (baud > 0) {
      const double wireSeconds = device.bytesWritten * fg81x::BitsPerByte8N2 / static_cast<double>(baud);
      state.counters["wire_s"] = wireSeconds;
      state.counters["ratio"] = seconds / wireSeconds;
    }
    state.counters["download_s"] = seconds;
  }
}

BENCHMARK(BM_Download)
    ->ArgName("baud")
    ->Arg(19200)
    ->Arg(9600)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fg81x-sim") == 0 && i + 1 < argc) {
      simulatorPath = argv[++i];
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
