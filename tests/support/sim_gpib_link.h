#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/link_rows.h"
#include "link/link_settings.h"
#include "support/sim_gpib_bench.h"

// The bench's two GPIB routes by their resources: the NI device FG81X, and
// the generator behind the CEC card.
using GpibRoute = std::string_view;
inline constexpr GpibRoute NiGpib = "ni:FG81X";
inline constexpr GpibRoute CecGpib = "cec:19";

// Sets up the session's GPIB link to the fake library's bench, as the link
// settings form does on Okay: the NI device by its name, or the CEC card on
// the bench's board.
inline void OpenSimGpibLink(SimGpibBench& bench, GpibRoute route) {
  Session& session = *bench.test;
  if (route == NiGpib) {
    bench.test.toolkit.ExpectBox(BoxOf(BoxId::NiDeviceFound, {"FG81X"}));
  } else {
    bench.test.toolkit.ExpectBox(BoxId::CecCardFound);
  }
  ConnectResourceRow(session, route);
  bench.test.toolkit.VerifyDone();
  EXPECT_TRUE(session.link.settings.ready);
}

// The fake library's trace of ibwrt and ibloc calls, for the test's life.
// Set up before the link (the bench opens the trace at ibfind).
class SimCallTrace {
 public:
  SimCallTrace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zep-calls-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    setenv("FG81X_SIM_CALLS", (directory_ / "calls.log").c_str(), 1);
  }
  ~SimCallTrace() {
    unsetenv("FG81X_SIM_CALLS");
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  SimCallTrace(const SimCallTrace&) = delete;
  SimCallTrace& operator=(const SimCallTrace&) = delete;

  // The calls so far, one per line.
  std::string Calls() const {
    std::ifstream file(directory_ / "calls.log", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // The trace line of an ibwrt of these bytes to descriptor ud.
  static std::string Write(int ud, const std::string& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line = "ibwrt " + std::to_string(ud) + " ";
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      line += kHex[byte >> 4];
      line += kHex[byte & 0xF];
    }
    return line + "\n";
  }
  static std::string Local(int ud) { return "ibloc " + std::to_string(ud) + "\n"; }

 private:
  std::filesystem::path directory_;
};
