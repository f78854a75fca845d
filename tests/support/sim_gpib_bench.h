#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/ni488.h"
#include "support/test_session.h"

// The fake NI-488 libraries, as built beside the tests (header only: the
// build directory is known to the test programs, not the support library).
inline const std::string SimNi488Library = ZEP_BINARY_DIR "/sim/libfg81x-ni488-sim.so";
inline const std::string SimNi488VariablesLibrary = ZEP_BINARY_DIR "/sim/libfg81x-ni488-sim-vars.so";

// A test session whose NI-488 library is one of the fake ones, loaded
// through the real loader. The simulated bench takes its faults from here
// and logs every command the generator receives to a file of its own; the
// faults take effect at the next ibfind (the link's initialisation).
class SimGpibBench {
 public:
  explicit SimGpibBench(const std::string& faults = "", const std::string& library = SimNi488Library) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zep-gpib-XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    setenv("FG81X_SIM_LOG", (directory_ / "commands.log").c_str(), 1);
    unsetenv("FG81X_SIM_DEVICE");
    unsetenv("FG81X_SIM_ADDRESS");
    unsetenv("FG81X_SIM_MODEL");
    SetFaults(faults);
    EXPECT_TRUE(ni488.Load(library)) << ni488.LoadError();
    test->ni488 = &ni488;
  }
  ~SimGpibBench() {
    unsetenv("FG81X_SIM_LOG");
    unsetenv("FG81X_SIM_FAULT");
    unsetenv("FG81X_SIM_DEVICE");
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
  SimGpibBench(const SimGpibBench&) = delete;
  SimGpibBench& operator=(const SimGpibBench&) = delete;

  void SetFaults(const std::string& faults) { setenv("FG81X_SIM_FAULT", faults.c_str(), 1); }

  // Every command received so far, one per line, as the bench logged it.
  std::string Log() const {
    std::ifstream file(directory_ / "commands.log", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  Ni488 ni488;
  TestSession test;

 private:
  std::filesystem::path directory_;
};
