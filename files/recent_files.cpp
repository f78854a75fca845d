#include "files/recent_files.h"

#include <algorithm>

#include "core/text_catalogue.h"
#include "files/file_state.h"
#include "platform/os.h"
#include "platform/toolkit.h"

LoadOutcome OpenRecentFile(const FileTools& tools, Waveform& waveform, WaveformView& view) {
  Toolkit& toolkit = tools.toolkit;
  std::vector<std::string>& recent = tools.state.recentFiles;
  if (recent.empty()) return LoadOutcome::Unchanged;
  toolkit.ShowFilePicker(PickerId::Recent, PickerTitle(PickerId::Recent), recent);
  int firstRow = 0;
  int selected = 0;
  const PickerExit exit = toolkit.RunFilePicker(firstRow, selected);
  toolkit.HideFilePicker();
  if (exit != PickerExit::Okay || selected < 0 || selected >= static_cast<int>(recent.size())) {
    return LoadOutcome::Unchanged;
  }

  const std::string path = recent[static_cast<size_t>(selected)];
  if (!tools.os.FileExists(path)) {
    recent.erase(recent.begin() + selected);
    ShowBox(toolkit, BoxOf(BoxId::RecentFileGone, {path}));
    return LoadOutcome::Unchanged;
  }
  return LoadWaveformPath(tools, waveform, view, path);
}
