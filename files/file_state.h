#pragma once

#include <array>
#include <string>
#include <vector>

#include "files/csv_form.h"
#include "model/waveform.h"

// The kinds of file whose prompts remember the directory last used.
enum class FileKind { Waveforms, Csv, Images, Commands };
inline constexpr int FileKindCount = 4;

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
  // Per kind of file, the directory last opened from or saved to (absolute;
  // empty: the current directory).
  std::array<std::string, FileKindCount> lastDirectories;
  // The waveform files last opened or saved, the latest first, absolute.
  std::vector<std::string> recentFiles;
};
