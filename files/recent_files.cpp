#include "files/recent_files.h"

#include <algorithm>

#include "app/session.h"
#include "core/text_format.h"
#include "files/waveform_file.h"
#include "platform/os.h"
#include "platform/toolkit.h"

void OpenRecentFile(Session& session) {
  Toolkit& toolkit = session.toolkit;
  std::vector<std::string>& recent = session.files.recentFiles;
  if (recent.empty()) return;
  toolkit.ShowFilePicker(" Recent ", recent);
  int firstRow = 0;
  int selected = 0;
  const PickerExit exit = toolkit.RunFilePicker(firstRow, selected);
  toolkit.HideFilePicker();
  if (exit != PickerExit::Okay || selected < 0 || selected >= static_cast<int>(recent.size())) return;

  const std::string path = recent[static_cast<size_t>(selected)];
  if (!session.os.FileExists(path)) {
    recent.erase(recent.begin() + selected);
    toolkit.ShowMessageBox(-1, -1, "Note:",
                           Format("%s\nno longer exists; it is taken off the list.", path.c_str()));
    return;
  }
  LoadWaveformPath(session, path);
}
