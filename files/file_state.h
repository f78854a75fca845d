#pragma once

#include <string>

#include "files/csv_form.h"
#include "model/waveform.h"

// State of the waveform-file module that lives for the whole run.
struct FileState {
  std::string savePath;
  // The path of the waveform file loaded last.
  std::string openedPath;
  bool saveNameReady = false;
  // The "Import CSV" form; its texts persist between uses.
  Form csvForm = MakeCsvForm();
  // The waveform as it was last saved or loaded, to tell unsaved changes.
  WaveformContent savedContent;
};
