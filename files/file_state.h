#pragma once

#include <string>

#include "model/waveform.h"

// State of the waveform-file module that lives for the whole run.
struct FileState {
  std::string savePath;
  bool saveNameReady = false;
  // The waveform as it was last saved or loaded, to tell unsaved changes.
  WaveformContent savedContent;
};
