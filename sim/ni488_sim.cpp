// libfg81x-ni488-sim.so: an NI-488 library with a simulated FG81X on its bus,
// for trying the editor's GPIB routes without a card (zep --gpib-library
// PATH) and for testing them through the real loader.
//
// The bench has one board, "gpib0", and the generator, reachable both as the
// device of its configured name (the NI route) and at its bus address through
// the board-level calls (the CEC route). A message the generator receives
// ends with EOI; a reply ends with a line feed. The bench is set up from the
// environment, afresh at every ibfind (so each confirmation of the link form,
// and each test, starts from a known state):
//   FG81X_SIM_DEVICE   the device name (default FG81X)
//   FG81X_SIM_ADDRESS  the generator's bus address (default 19)
//   FG81X_SIM_MODEL    812 (default) or 817
//   FG81X_SIM_FAULT    faults, separated by commas: no-device, no-board,
//                      clear-fails, write-fails, write-timeout, read-timeout,
//                      and the instrument's own (reply-0, no-reply, long-reply)
//   FG81X_SIM_LOG      a file that receives every command, one per line
//   FG81X_SIM_CALLS    a file that receives every ibwrt (descriptor, bytes in
//                      hex), the device's ibeot (descriptor, 00 or 01) and
//                      ibloc (descriptor), one call per line
//
// Built twice: with the per-thread status functions (ThreadIbsta and the
// like) and, with FG81X_SIM_STATUS_VARIABLES_ONLY, with only the global
// status variables, as older libraries have them.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "sim/bench_environment.h"
#include "sim/gpib_listener.h"
#include "sim/instrument.h"

#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

// The status of the last call, as the library's global variables.
extern "C" {
__attribute__((visibility("default"))) int ibsta = 0;
__attribute__((visibility("default"))) int ibcnt = 0;
__attribute__((visibility("default"))) long ibcntl = 0;
__attribute__((visibility("default"))) int iberr = 0;
}

namespace {

// Status bits and error codes of NI-488.
constexpr int kErr = 0x8000;
constexpr int kTimo = 0x4000;
constexpr int kEnd = 0x2000;
constexpr int kCmpl = 0x0100;
constexpr int kEdvr = 0;
constexpr int kEnol = 2;
constexpr int kEarg = 4;
constexpr int kEabo = 6;
constexpr int kEbus = 14;

// The descriptors the bench hands out.
constexpr int kBoard = 0;
constexpr int kDevice = 1;

// IEEE-488 command bytes the generator reacts to.
constexpr unsigned char kListenBase = 0x20;
constexpr unsigned char kUnlisten = 0x3F;
constexpr unsigned char kTalkBase = 0x40;
constexpr unsigned char kUntalk = 0x5F;
constexpr unsigned char kDeviceClear = 0x14;

struct Bench {
  std::unique_ptr<fg81x::Instrument> instrument;
  std::string deviceName = "FG81X";
  int address = 19;
  std::set<std::string> faults;
  std::ofstream log;
  std::ofstream calls;
  std::size_t logged = 0;
  fg81x::GpibListener listener;
  std::string output;   // reply bytes not read yet
  bool listening = false;
  bool talking = false;
  bool boardEoi = true;
  bool deviceEoi = true;

  bool Has(const char* fault) const { return faults.count(fault) != 0; }
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

// Sets the bench up afresh from the environment.
void Reset() {
  Bench& bench = TheBench();
  bench = Bench{};
  static const std::set<std::string> kBenchFaults{"no-device",     "no-board",      "clear-fails",
                                                  "write-fails",   "write-timeout", "read-timeout"};
  fg81x::BenchEnvironment environment = fg81x::ReadBenchEnvironment(kBenchFaults, "fg81x-ni488-sim");
  environment.instrument.replyTerminator.assign(1, '\n');
  bench.deviceName = environment.deviceName;
  bench.address = environment.address;
  bench.faults = environment.faults;
  bench.instrument = std::make_unique<fg81x::Instrument>(environment.instrument);
  if (!environment.logPath.empty()) bench.log.open(environment.logPath, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!environment.callsPath.empty()) {
    bench.calls.open(environment.callsPath, std::ios::out | std::ios::trunc | std::ios::binary);
  }
}

// Writes one call to the FG81X_SIM_CALLS file.
void TraceCall(Bench& bench, const char* name, int ud, std::string_view bytes = {}) {
  if (bench.calls.is_open()) fg81x::WriteCallLine(bench.calls, name, ud, bytes);
}

Bench& Ready() {
  if (!TheBench().instrument) Reset();
  return TheBench();
}

int Finish(int status, long count = 0, int error = 0) {
  ibsta = status;
  ibcnt = static_cast<int>(count);
  ibcntl = count;
  iberr = error;
  return status;
}

int Fail(int error, int extraStatus = 0) { return Finish(kErr | extraStatus, 0, error); }

bool IsOpen(int ud) { return ud == kBoard || ud == kDevice; }

// Collects what the generator has to say and writes new commands to the log.
void AfterReceive(Bench& bench) { fg81x::CollectAnswers(*bench.instrument, bench.output, bench.log, bench.logged); }

// Data bytes for the generator, with EOI on the last one when eoi is set.
void Deliver(Bench& bench, std::string_view bytes, bool eoi) {
  bench.listener.Deliver(*bench.instrument, bytes, eoi);
  AfterReceive(bench);
}

void ClearDevice(Bench& bench) {
  bench.listener.Clear();
  AfterReceive(bench);
  bench.output.clear();
}

int Command(Bench& bench, std::string_view bytes) {
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == kUnlisten) {
      bench.listening = false;
    } else if (byte == kUntalk) {
      bench.talking = false;
    } else if (byte >= kListenBase && byte < kUnlisten) {
      bench.listening = bench.listening || byte - kListenBase == bench.address;
    } else if (byte >= kTalkBase && byte < kUntalk) {
      bench.talking = byte - kTalkBase == bench.address;
    } else if (byte == kDeviceClear) {
      ClearDevice(bench);
    }
  }
  return Finish(kCmpl, static_cast<long>(bytes.size()));
}

}  // namespace

SIM_EXPORT int ibfind(const char* name) {
  Reset();
  const Bench& bench = TheBench();
  if (std::strcmp(name, "gpib0") == 0 && !bench.Has("no-board")) {
    Finish(kCmpl);
    return kBoard;
  }
  if (name == bench.deviceName && !bench.Has("no-device")) {
    Finish(kCmpl);
    return kDevice;
  }
  Fail(kEdvr);
  return -1;
}

SIM_EXPORT int ibdev(int board, int pad, int, int, int, int) {
  if (board != kBoard || pad != Ready().address) {
    Fail(kEarg);
    return -1;
  }
  Finish(kCmpl);
  return kDevice;
}

SIM_EXPORT int ibclr(int ud) {
  Bench& bench = Ready();
  if (ud != kDevice) return Fail(kEarg);
  if (bench.Has("clear-fails")) return Fail(kEbus);
  ClearDevice(bench);
  return Finish(kCmpl);
}

SIM_EXPORT int ibwrt(int ud, const void* data, long count) {
  Bench& bench = Ready();
  if (!IsOpen(ud) || count < 0) return Fail(kEarg);
  if (ud == kBoard && !bench.listening) return Fail(kEnol);
  if (bench.Has("write-timeout")) return Fail(kEabo, kTimo);
  if (bench.Has("write-fails")) return Fail(kEbus);
  TraceCall(bench, "ibwrt", ud, std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(count)));
  Deliver(bench, std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(count)),
          ud == kBoard ? bench.boardEoi : bench.deviceEoi);
  return Finish(kCmpl, count);
}

SIM_EXPORT int ibrd(int ud, void* buffer, long count) {
  Bench& bench = Ready();
  if (!IsOpen(ud) || count < 0) return Fail(kEarg);
  const bool addressed = ud == kDevice || bench.talking;
  if (!addressed || bench.output.empty() || bench.Has("read-timeout")) return Fail(kEabo, kTimo);
  const std::size_t n = std::min(bench.output.size(), static_cast<std::size_t>(count));
  std::memcpy(buffer, bench.output.data(), n);
  bench.output.erase(0, n);
  return Finish(kCmpl | (bench.output.empty() ? kEnd : 0), static_cast<long>(n));
}

SIM_EXPORT int ibcmd(int ud, const void* commands, long count) {
  Bench& bench = Ready();
  if (ud != kBoard || count < 0) return Fail(kEarg);
  return Command(bench, std::string_view(static_cast<const char*>(commands), static_cast<std::size_t>(count)));
}

SIM_EXPORT int ibsic(int ud) {
  Bench& bench = Ready();
  if (ud != kBoard) return Fail(kEarg);
  bench.listening = false;
  bench.talking = false;
  return Finish(kCmpl);
}

SIM_EXPORT int ibeot(int ud, int enable) {
  Bench& bench = Ready();
  if (!IsOpen(ud)) return Fail(kEarg);
  (ud == kBoard ? bench.boardEoi : bench.deviceEoi) = enable != 0;
  // The device's end mode decides where its messages end.
  if (ud == kDevice) TraceCall(bench, "ibeot", ud, enable != 0 ? std::string_view("\x01", 1) : std::string_view("\0", 1));
  return Finish(kCmpl);
}

// Calls that change nothing the simulated generator shows.
SIM_EXPORT int ibsre(int ud, int) { return ud == kBoard ? Finish(kCmpl) : Fail(kEarg); }
SIM_EXPORT int ibloc(int ud) {
  if (!IsOpen(ud)) return Fail(kEarg);
  TraceCall(Ready(), "ibloc", ud);
  return Finish(kCmpl);
}
SIM_EXPORT int ibtmo(int ud, int) { return IsOpen(ud) ? Finish(kCmpl) : Fail(kEarg); }
SIM_EXPORT int ibonl(int ud, int) { return IsOpen(ud) ? Finish(kCmpl) : Fail(kEarg); }
SIM_EXPORT int ibconfig(int ud, int, int) { return IsOpen(ud) ? Finish(kCmpl) : Fail(kEarg); }

#ifndef FG81X_SIM_STATUS_VARIABLES_ONLY
SIM_EXPORT int ThreadIbsta() { return ibsta; }
SIM_EXPORT int ThreadIbcnt() { return ibcnt; }
SIM_EXPORT long ThreadIbcntl() { return ibcntl; }
SIM_EXPORT int ThreadIberr() { return iberr; }
#endif
