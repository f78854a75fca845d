#pragma once

#include <string>

// State of the waveform-file module that lives for the whole run.
struct FileState {
  std::string savePath;
  bool saveNameReady = false;
};
