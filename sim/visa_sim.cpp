// libfg81x-visa-sim.so: a VISA library with a simulated FG81X behind every
// resource it opens, for trying the editor's VISA route without a VISA
// installation (zep --visa-library PATH) and for testing it through the
// real loader. The generator answers at the bench's bus address on
// GPIB<n>::<address>::INSTR resources (the GPIB rules: a message ends with
// EOI, a reply with a line feed) and on every ASRL...::INSTR and
// TCPIP...::SOCKET resource in the serial dialect (a line feed ends a
// command; replies end with CR LF).
//
// The bench is set up from the environment (sim/bench_environment.h) at
// every viOpenDefaultRM, its generator afresh at every viOpen. Faults of
// the bench: no-rm (viOpenDefaultRM fails), no-device (viOpen finds no
// resource), write-fails, write-timeout, read-timeout; and the instrument's
// own, cts-off and hangup-mid-block included. FG81X_SIM_CALLS receives every
// viSetAttribute (session, attribute and value in hex), viWrite (session,
// bytes in hex; "viWrite+end" when END went with the last byte on a GPIB
// session) and viGpibControlREN (session, mode).
//
// Built twice: with viStatusDesc and, with FG81X_SIM_NO_STATUS_DESC,
// without it, as a minimal library may be.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "sim/bench_environment.h"
#include "sim/gpib_listener.h"
#include "sim/instrument.h"

#define SIM_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using ViStatus = std::int32_t;
using ViSession = std::uint32_t;

constexpr ViStatus kSuccess = 0;
constexpr ViStatus kSuccessTermChar = 0x3FFF0005;
constexpr ViStatus kSuccessMaxCount = 0x3FFF0006;
constexpr ViStatus kErrorSystem = static_cast<ViStatus>(0xBFFF0000u);
constexpr ViStatus kErrorInvalidObject = static_cast<ViStatus>(0xBFFF000Eu);
constexpr ViStatus kErrorNotFound = static_cast<ViStatus>(0xBFFF0011u);
constexpr ViStatus kErrorInvalidName = static_cast<ViStatus>(0xBFFF0012u);
constexpr ViStatus kErrorTimeout = static_cast<ViStatus>(0xBFFF0015u);
constexpr ViStatus kErrorIo = static_cast<ViStatus>(0xBFFF003Eu);
constexpr ViStatus kErrorNoListeners = static_cast<ViStatus>(0xBFFF005Fu);
constexpr ViStatus kErrorNotSupported = static_cast<ViStatus>(0xBFFF0067u);
constexpr ViStatus kErrorConnectionLost = static_cast<ViStatus>(0xBFFF00A6u);

constexpr std::uint32_t kAttrSendEndEnable = 0x3FFF0016;
constexpr std::uint32_t kAttrTermChar = 0x3FFF0018;
constexpr std::uint32_t kAttrTermCharEnable = 0x3FFF0038;

constexpr ViSession kResourceManager = 1;

enum class Kind { Gpib, Serial, Socket };

struct OpenSession {
  Kind kind = Kind::Gpib;
  int address = -1;
  bool sendEnd = true;
  char termChar = '\n';
  bool termCharEnable = false;
};

struct Bench {
  fg81x::BenchEnvironment environment;
  bool open = false;
  std::unique_ptr<fg81x::Instrument> instrument;
  fg81x::GpibListener listener;
  std::string output;  // reply bytes not read yet
  std::map<ViSession, OpenSession> sessions;
  ViSession next = kResourceManager + 1;
  std::ofstream log;
  std::ofstream calls;
  std::size_t logged = 0;

  bool Has(const char* fault) const { return environment.faults.count(fault) != 0; }
};

Bench& TheBench() {
  static Bench bench;
  return bench;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == b;
         });
}
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && StartsWith(text.substr(text.size() - suffix.size()), suffix);
}

// The kind of session a resource name opens, and its GPIB address; false
// for names of no kind the bench has.
bool ParseResource(std::string_view name, OpenSession& session) {
  if (StartsWith(name, "GPIB") && EndsWith(name, "::INSTR")) {
    const std::size_t first = name.find("::");
    const std::size_t second = name.find("::", first + 2);
    if (first == std::string_view::npos || second == std::string_view::npos) return false;
    const std::string address(name.substr(first + 2, second - first - 2));
    if (address.empty() || address.find_first_not_of("0123456789") != std::string::npos) return false;
    session.kind = Kind::Gpib;
    session.address = std::stoi(address);
    return true;
  }
  if (StartsWith(name, "ASRL") && EndsWith(name, "::INSTR")) {
    session.kind = Kind::Serial;
    return true;
  }
  if (StartsWith(name, "TCPIP") && EndsWith(name, "::SOCKET")) {
    session.kind = Kind::Socket;
    return true;
  }
  return false;
}

// Collects what the generator has to say and writes new commands to the log.
void AfterReceive(Bench& bench) { fg81x::CollectAnswers(*bench.instrument, bench.output, bench.log, bench.logged); }

OpenSession* Find(ViSession vi) {
  auto found = TheBench().sessions.find(vi);
  return found != TheBench().sessions.end() ? &found->second : nullptr;
}

// Hands the bytes to the generator one at a time, as a line or a bus would,
// until it stops taking them or hangs up; the number it took.
std::uint32_t Deliver(Bench& bench, const OpenSession& session, std::string_view bytes) {
  fg81x::Instrument& instrument = *bench.instrument;
  std::uint32_t taken = 0;
  for (; taken < bytes.size() && !instrument.HoldsOff() && !instrument.HungUp(); ++taken) {
    const std::string_view byte = bytes.substr(taken, 1);
    if (session.kind == Kind::Gpib) {
      bench.listener.Deliver(instrument, byte, session.sendEnd && taken + 1 == bytes.size());
    } else {
      instrument.ReceiveSerialBytes(byte);
    }
  }
  AfterReceive(bench);
  return taken;
}

}  // namespace

SIM_EXPORT ViStatus viOpenDefaultRM(ViSession* resourceManager) {
  Bench& bench = TheBench();
  bench.log.close();
  bench.calls.close();
  bench.sessions.clear();
  bench.instrument.reset();
  bench.output.clear();
  bench.logged = 0;
  bench.environment = fg81x::ReadBenchEnvironment({"no-rm", "no-device", "write-fails", "write-timeout", "read-timeout"},
                                                  "fg81x-visa-sim");
  if (bench.Has("no-rm")) return kErrorSystem;
  if (!bench.environment.logPath.empty()) {
    bench.log.open(bench.environment.logPath, std::ios::out | std::ios::trunc | std::ios::binary);
  }
  if (!bench.environment.callsPath.empty()) {
    bench.calls.open(bench.environment.callsPath, std::ios::out | std::ios::trunc | std::ios::binary);
  }
  bench.open = true;
  *resourceManager = kResourceManager;
  return kSuccess;
}

SIM_EXPORT ViStatus viOpen(ViSession resourceManager, const char* name, std::uint32_t, std::uint32_t,
                           ViSession* vi) {
  Bench& bench = TheBench();
  if (!bench.open || resourceManager != kResourceManager) return kErrorInvalidObject;
  OpenSession session;
  if (name == nullptr || !ParseResource(name, session)) return kErrorInvalidName;
  if (bench.Has("no-device")) return kErrorNotFound;
  fg81x::InstrumentOptions options = bench.environment.instrument;
  options.replyTerminator = session.kind == Kind::Gpib ? "\n" : "\r\n";
  bench.instrument = std::make_unique<fg81x::Instrument>(options);
  bench.listener.Clear();
  bench.output.clear();
  bench.logged = 0;
  *vi = bench.next++;
  bench.sessions[*vi] = session;
  return kSuccess;
}

SIM_EXPORT ViStatus viSetAttribute(ViSession vi, std::uint32_t attribute, std::uint64_t value) {
  Bench& bench = TheBench();
  OpenSession* session = Find(vi);
  if (session == nullptr) return kErrorInvalidObject;
  if (bench.calls.is_open()) {
    bench.calls << "viSetAttribute " << vi << ' ' << std::hex << attribute << ' ' << value << std::dec << '\n';
    bench.calls.flush();
  }
  if (attribute == kAttrSendEndEnable) session->sendEnd = value != 0;
  if (attribute == kAttrTermChar) session->termChar = static_cast<char>(value);
  if (attribute == kAttrTermCharEnable) session->termCharEnable = value != 0;
  return kSuccess;
}

SIM_EXPORT ViStatus viWrite(ViSession vi, const unsigned char* data, std::uint32_t count, std::uint32_t* written) {
  Bench& bench = TheBench();
  if (written != nullptr) *written = 0;
  OpenSession* session = Find(vi);
  if (session == nullptr || !bench.instrument) return kErrorInvalidObject;
  if (session->kind == Kind::Gpib && session->address != bench.environment.address) return kErrorNoListeners;
  if (bench.Has("write-timeout")) return kErrorTimeout;
  if (bench.Has("write-fails")) return kErrorIo;
  const std::string_view bytes(reinterpret_cast<const char*>(data), count);
  if (bench.instrument->HungUp()) return session->kind == Kind::Socket ? kErrorConnectionLost : kErrorIo;
  const std::uint32_t taken = Deliver(bench, *session, bytes);
  if (bench.calls.is_open()) {
    // " end" marks a write whose last byte went with END.
    const bool end = session->kind == Kind::Gpib && session->sendEnd && taken == count;
    fg81x::WriteCallLine(bench.calls, end ? "viWrite+end" : "viWrite", vi, bytes.substr(0, taken));
  }
  if (written != nullptr) *written = taken;
  if (taken == count) return kSuccess;
  if (bench.instrument->HungUp()) return session->kind == Kind::Socket ? kErrorConnectionLost : kErrorIo;
  return kErrorTimeout;
}

SIM_EXPORT ViStatus viRead(ViSession vi, unsigned char* buffer, std::uint32_t count, std::uint32_t* got) {
  Bench& bench = TheBench();
  if (got != nullptr) *got = 0;
  OpenSession* session = Find(vi);
  if (session == nullptr || !bench.instrument) return kErrorInvalidObject;
  if (session->kind == Kind::Gpib && session->address != bench.environment.address) return kErrorNoListeners;
  if (bench.instrument->HungUp()) return session->kind == Kind::Socket ? kErrorConnectionLost : kErrorIo;
  if (bench.output.empty() || bench.Has("read-timeout")) return kErrorTimeout;
  std::size_t n = std::min<std::size_t>(bench.output.size(), count);
  ViStatus status = n == bench.output.size() ? kSuccess : kSuccessMaxCount;
  if (session->kind != Kind::Gpib && session->termCharEnable) {
    const std::size_t end = bench.output.find(session->termChar);
    if (end != std::string::npos && end < n) {
      n = end + 1;
      status = kSuccessTermChar;
    } else if (end == std::string::npos) {
      // Without its end character the line is not complete before the
      // time-out, unless the buffer is full first.
      if (n == bench.output.size()) status = kErrorTimeout;
    }
  }
  std::memcpy(buffer, bench.output.data(), n);
  bench.output.erase(0, n);
  if (got != nullptr) *got = static_cast<std::uint32_t>(n);
  return status;
}

SIM_EXPORT ViStatus viGpibControlREN(ViSession vi, std::uint16_t mode) {
  Bench& bench = TheBench();
  OpenSession* session = Find(vi);
  if (session == nullptr) return kErrorInvalidObject;
  if (session->kind != Kind::Gpib) return kErrorNotSupported;
  if (bench.calls.is_open()) {
    bench.calls << "viGpibControlREN " << vi << ' ' << mode << '\n';
    bench.calls.flush();
  }
  return kSuccess;
}

SIM_EXPORT ViStatus viClose(ViSession vi) {
  Bench& bench = TheBench();
  if (vi == kResourceManager) {
    bench.sessions.clear();
    bench.open = false;
    return kSuccess;
  }
  return bench.sessions.erase(vi) != 0 ? kSuccess : kErrorInvalidObject;
}

#ifndef FG81X_SIM_NO_STATUS_DESC
SIM_EXPORT ViStatus viStatusDesc(ViSession, ViStatus status, char* text) {
  struct Entry {
    ViStatus status;
    const char* text;
  };
  static constexpr Entry kTexts[] = {
      {kSuccess, "Operation completed successfully."},
      {kErrorSystem, "Unknown system error (miscellaneous error)."},
      {kErrorInvalidObject, "The given session or object reference is invalid."},
      {kErrorNotFound, "Insufficient location information or the requested device or resource is not present."},
      {kErrorInvalidName, "Invalid resource reference specified. Parsing error."},
      {kErrorTimeout, "Timeout expired before operation completed."},
      {kErrorIo, "Could not perform operation because of I/O error."},
      {kErrorNoListeners, "No listeners condition is detected (both NRFD and NDAC are deasserted)."},
      {kErrorNotSupported, "The given session or object reference does not support this operation."},
      {kErrorConnectionLost, "The connection for the given session has been lost."},
  };
  for (const Entry& entry : kTexts) {
    if (entry.status == status) {
      std::strcpy(text, entry.text);
      return kSuccess;
    }
  }
  std::strcpy(text, "Unknown status.");
  return kSuccess;
}
#endif
