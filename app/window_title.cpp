#include "app/window_title.h"

#include "app/file_rows.h"
#include "app/session.h"

std::string WindowTitle(const Session& session) {
  const std::string name = ShownFileName(session);
  std::string title = name.empty() ? "ZEP" : "ZEP - " + name;
  if (HasUnsavedChanges(session)) title += " *";
  return title;
}

std::string ShownFileName(const Session& session) {
  const std::string& padded = session.waveform.fileName;
  const std::size_t first = padded.find_first_not_of(' ');
  return first == std::string::npos ? "" : padded.substr(first, padded.find_last_not_of(' ') - first + 1);
}
