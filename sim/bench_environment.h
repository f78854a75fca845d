#pragma once

#include <cstddef>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "sim/instrument.h"

namespace fg81x {

// How the fake instrument libraries (NI-488, VISA) set their bench up, from
// the environment:
//   FG81X_SIM_DEVICE   the NI device name (default FG81X)
//   FG81X_SIM_ADDRESS  the generator's bus address (default 19)
//   FG81X_SIM_MODEL    812 (default) or 817
//   FG81X_SIM_FAULT    faults, separated by commas: the library's own and
//                      the instrument's (reply-0, no-reply, long-reply, ...)
//   FG81X_SIM_LOG      a file that receives every command, one per line
//   FG81X_SIM_CALLS    a file that receives the library's calls, one a line
struct BenchEnvironment {
  InstrumentOptions instrument;
  std::string deviceName = "FG81X";
  int address = 19;
  std::set<std::string> faults;  // those of benchFaults that were named
  std::string logPath;
  std::string callsPath;
};

// Reads the environment; a fault that is neither one of benchFaults nor the
// instrument's is reported on standard error under the library's name.
BenchEnvironment ReadBenchEnvironment(const std::set<std::string>& benchFaults, const char* library);

// After the generator took bytes: its replies appended to output, and the
// commands it received since the last call (logged of them written so far)
// written to log, one a line, when log is open.
void CollectAnswers(Instrument& instrument, std::string& output, std::ofstream& log, std::size_t& logged);

// One line of the calls file: the call's name, its handle and any data
// bytes in hex.
void WriteCallLine(std::ostream& out, const char* name, long handle, std::string_view bytes = {});

}  // namespace fg81x
