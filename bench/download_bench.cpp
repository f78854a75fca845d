// The waveform download over RS-232 to fg81x-sim on a pseudo-terminal: a
// 16300-point waveform at 19200 and 9600 baud, where the simulator takes
// bytes no faster than the line would, and with no pacing at all. Reports
// the ratio of the download's time to the wire time of every byte sent
// (11 bits each at 8N2).
//
//   <build>/bench/download_bench   (about a minute: the paced runs take the
//                                   wire time of 32675 bytes at each speed)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench_session.h"
#include "core/session.h"
#include "link/command_channel.h"
#include "link/download.h"
#include "link/link_factory.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/os.h"
#include "platform/posix_serial_device.h"
#include "sim/pty_server.h"
#include "sim/sim_process.h"
#include "support/answering_toolkit.h"

namespace {

// Built beside this benchmark.
constexpr char kSimulator[] = FG81X_SIM_PROGRAM;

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

// One download at the given line rate (0: the simulator takes bytes as fast
// as they come). Timed until the generator has answered a query sent after
// it, so every byte has been taken off the line.
void BM_Download(benchmark::State& state) {
  const int baud = static_cast<int>(state.range(0));
  for (auto _ : state) {
    fg81x::SimProcess sim;
    std::vector<std::string> switches;
    if (baud > 0) switches = {"--baud", std::to_string(baud)};
    const std::string error = sim.Start(kSimulator, switches);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    // No user; a message box means the run went wrong.
    AnsweringToolkit toolkit;
    Canvas canvas(640, 480, Colour::White);
    PosixOs os;
    Session session(toolkit, canvas, os);
    CountingSerialDevice device;
    session.serial = &device;
    session.options.com2Device = sim.DeviceName();
    session.link.settings = {.interface = Rs232, .baudCode = 192, .comPort = 2, .linkReady = 1};
    if (!ConnectLink(session).Ok()) {
      state.SkipWithError("the simulator's device did not open");
      return;
    }
    InstallDownloadSine(session.waveform);

    const auto start = std::chrono::steady_clock::now();
    ScaleToDacCodes(session);
    DownloadWaveform(session);
    const auto returned = std::chrono::steady_clock::now();
    SendCommand(session, session.link.settings.address, "*IDN?");
    // The answer comes once the simulator has taken the bytes still on the
    // line (the pseudo-terminal holds some); each read waits 3 to 4 seconds.
    bool answered = false;
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
      answered = ReadReply(session, session.link.settings.address).Ok();
    }
    const auto end = std::chrono::steady_clock::now();

    if (!answered || !toolkit.Boxes().empty()) {
      std::string messages;
      for (const std::string& box : toolkit.Boxes()) messages += box + "\n";
      state.SkipWithError(("the download failed: " + messages).c_str());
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
    // When the command itself returned, the line still holding the rest.
    state.counters["returned_s"] = std::chrono::duration<double>(returned - start).count();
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
