#include "sim/bench_environment.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <vector>

namespace fg81x {

namespace {

std::string Environment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

BenchEnvironment ReadBenchEnvironment(const std::set<std::string>& benchFaults, const char* library) {
  BenchEnvironment bench;
  bench.deviceName = Environment("FG81X_SIM_DEVICE", "FG81X");
  bench.address = std::atoi(Environment("FG81X_SIM_ADDRESS", "19").c_str());
  bench.instrument.model = std::atoi(Environment("FG81X_SIM_MODEL", "812").c_str());
  const std::string faults = Environment("FG81X_SIM_FAULT", "");
  for (std::size_t start = 0; start < faults.size();) {
    const std::size_t end = std::min(faults.find(',', start), faults.size());
    const std::string name = faults.substr(start, end - start);
    start = end + 1;
    if (benchFaults.count(name) != 0) {
      bench.faults.insert(name);
    } else if (const std::optional<Fault> fault = ParseFault(name)) {
      bench.instrument.fault = *fault;
    } else if (!name.empty()) {
      std::cerr << library << ": unknown fault " << name << " ignored\n";
    }
  }
  bench.logPath = Environment("FG81X_SIM_LOG", "");
  bench.callsPath = Environment("FG81X_SIM_CALLS", "");
  return bench;
}

void WriteCallLine(std::ostream& out, const char* name, long handle, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  out << name << ' ' << handle;
  if (!bytes.empty()) out << ' ';
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out << kHex[byte >> 4] << kHex[byte & 0xF];
  }
  out << '\n';
  out.flush();
}

void CollectAnswers(Instrument& instrument, std::string& output, std::ofstream& log, std::size_t& logged) {
  while (std::optional<std::string> reply = instrument.TakeReply()) output += *reply;
  if (!log.is_open()) return;
  const std::vector<std::string>& commands = instrument.Log();
  for (; logged < commands.size(); ++logged) log << commands[logged] << '\n';
  log.flush();
}

}  // namespace fg81x
