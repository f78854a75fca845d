// The waveform download over each route to the simulated generator: a
// 16300-point waveform on the serial line (fg81x-sim on a pseudo-terminal
// and on a TCP port of 127.0.0.1, paced at 19200 baud as the line or the
// serial device server would, once at 9600 behind a port opened at 19200,
// and unpaced), behind the simulated GPIB adapter (on its pseudo-terminal
// and on TCP), and through the fake VISA library (a GPIB and a serial
// resource). A paced route reports its time beside the wire time of every
// byte sent (11 bits each at 8N2), and their ratio; the others report their
// unpaced time. returned_s is when the download command itself returned.
//
//   <build>/bench/download_bench   (about 80 s: the paced runs take the
//                                   wire time of 32675 bytes)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "bench_session.h"
#include "app/session.h"
#include "link/command_channel.h"
#include "link/download.h"
#include "app/link_rows.h"
#include "link/link_settings.h"
#include "platform/any_serial_device.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/os.h"
#include "platform/posix_serial_device.h"
#include "platform/visa.h"
#include "sim/line_pump.h"
#include "sim/sim_process.h"
#include "support/answering_toolkit.h"

namespace {

// Built beside this benchmark.
constexpr char kSimulator[] = FG81X_SIM_PROGRAM;
constexpr char kSimVisa[] = FG81X_VISA_SIM_LIBRARY;
constexpr int kPacedBaud = 19200;

struct RouteCase {
  const char* name;
  // The route's resource; DEVICE stands for the simulator's device.
  std::string resource;
  std::vector<std::string> simSwitches;  // none: no simulator program
  int pacedBaud;                         // 0: unpaced
};

constexpr char kOnCom2[] = "serial:COM2?baud=19200";
bool IsVisa(const RouteCase& route) { return route.resource.starts_with("visa:"); }

const std::vector<RouteCase>& Routes() {
  static const std::vector<RouteCase> kRoutes{
      {"serial/pty paced", kOnCom2, {"--baud", std::to_string(kPacedBaud)}, kPacedBaud},
      {"serial/tcp paced", kOnCom2, {"--tcp", "0", "--baud", std::to_string(kPacedBaud)}, kPacedBaud},
      // The port opened at 19200, the generator's line at half that rate.
      {"serial/pty paced 9600", kOnCom2, {"--baud", "9600"}, 9600},
      {"serial/pty", kOnCom2, {}, 0},
      {"serial/tcp", kOnCom2, {"--tcp", "0"}, 0},
      {"adapter/pty", "prologix:DEVICE", {"--prologix"}, 0},
      {"adapter/tcp", "prologix:DEVICE", {"--prologix", "--tcp", "0"}, 0},
      {"visa/gpib", "visa:GPIB0::19::INSTR?baud=19200", {}, 0},
      {"visa/asrl", "visa:ASRL/dev/ttyS9::INSTR?baud=19200", {}, 0},
  };
  return kRoutes;
}

// The serial device, counting the bytes the line took.
class CountingSerialDevice : public AnySerialDevice {
 public:
  explicit CountingSerialDevice(SerialDevice& local) : AnySerialDevice(local) {}
  long Write(const char* data, std::size_t size, int timeoutMilliseconds) override {
    const long n = AnySerialDevice::Write(data, size, timeoutMilliseconds);
    if (n > 0) bytesWritten += n;
    return n;
  }
  long bytesWritten = 0;
};

// One download over the route. Timed until the generator has answered a
// query sent after it, so every byte has been taken.
void BM_RouteDownload(benchmark::State& state) {
  const RouteCase& route = Routes().at(static_cast<std::size_t>(state.range(0)));
  state.SetLabel(route.name);
  for (auto _ : state) {
    fg81x::SimProcess sim;
    if (!IsVisa(route)) {
      const std::string error = sim.Start(kSimulator, route.simSwitches);
      if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
      }
    }
    // No user; a message box other than the set-up's note means the run
    // went wrong.
    AnsweringToolkit toolkit;
    Canvas canvas(640, 480, Colour::White);
    PosixOs os;
    // The devices and the library outlive the session, whose link closes
    // through them.
    PosixSerialDevice posix;
    CountingSerialDevice device(posix);
    Visa visa;
    Session session(toolkit, canvas, os);
    session.serial = &device;
    session.visa = &visa;
    const LinkSettings& settings = session.link.settings;
    session.options.com2Device = sim.DeviceName();
    if (IsVisa(route) && !visa.Load(kSimVisa)) {
      state.SkipWithError(visa.LoadError().c_str());
      return;
    }
    std::string resource = route.resource;
    if (const std::size_t device = resource.find("DEVICE"); device != std::string::npos) {
      resource.replace(device, 6, sim.DeviceName());
    }
    if (!ConnectResourceRow(session, resource).Ok()) {
      state.SkipWithError("the route did not set up");
      return;
    }
    toolkit.ClearBoxes();
    InstallDownloadSine(session.waveform);

    const auto start = std::chrono::steady_clock::now();
    DownloadWaveform(session.waveform, session.link, toolkit, ScaleToDacCodes(session.waveform, toolkit));
    const auto returned = std::chrono::steady_clock::now();
    SendCommand(session.link, toolkit, settings.address, "*IDN?");
    bool answered = false;
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
      answered = ReadReply(session.link, toolkit, settings.address).Ok();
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
    state.counters["download_s"] = seconds;
    // When the command itself returned, the line perhaps still holding the rest.
    state.counters["returned_s"] = std::chrono::duration<double>(returned - start).count();
    if (route.pacedBaud > 0) {
      const double wireSeconds = device.bytesWritten * fg81x::BitsPerByte8N2 / static_cast<double>(route.pacedBaud);
      state.counters["wire_s"] = wireSeconds;
      state.counters["ratio"] = seconds / wireSeconds;
    }
    if (device.bytesWritten > 0) state.counters["bytes"] = static_cast<double>(device.bytesWritten);
  }
}

BENCHMARK(BM_RouteDownload)
    ->ArgName("route")
    ->DenseRange(0, 8)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
