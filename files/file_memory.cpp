#include "files/file_memory.h"

#include <algorithm>

#include "platform/os.h"

const char* FileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::Waveforms: return "waveforms";
    case FileKind::Csv: return "csv";
    case FileKind::Images: return "images";
    case FileKind::Commands: return "commands";
  }
  return "";
}

std::string AbsolutePath(Os& os, const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  const std::string current = os.CurrentDirectory();
  if (path.empty()) return current;
  return current.back() == '/' ? current + path : current + "/" + path;
}

std::string StartDirectory(const FileState& files, Os& os, FileKind kind) {
  const std::string& last = files.lastDirectories[static_cast<size_t>(kind)];
  return last.empty() ? os.CurrentDirectory() : last;
}

void RememberDirectoryOf(FileState& files, Os& os, FileKind kind, const std::string& path) {
  const std::string absolute = AbsolutePath(os, path);
  const size_t slash = absolute.rfind('/');
  files.lastDirectories[static_cast<size_t>(kind)] = slash == 0 ? "/" : absolute.substr(0, slash);
}

void AddRecentFile(std::vector<std::string>& recent, const std::string& path) {
  recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
  recent.insert(recent.begin(), path);
  if (recent.size() > static_cast<size_t>(RecentFileLimit)) recent.resize(RecentFileLimit);
}

void RememberWaveformFile(FileState& files, Os& os, const std::string& path) {
  const std::string absolute = AbsolutePath(os, path);
  AddRecentFile(files.recentFiles, absolute);
  RememberDirectoryOf(files, os, FileKind::Waveforms, absolute);
}
