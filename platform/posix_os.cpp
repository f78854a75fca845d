#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/os.h"

std::string PosixOs::CurrentDirectory() {
  std::vector<char> buffer(4096);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
  return buffer.data();
}

namespace {

// The visible names in a directory whose kind the test accepts; none when
// the directory cannot be read.
std::vector<std::string> VisibleNames(const std::string& directory, bool (*kind)(mode_t)) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return {};
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    struct stat info {};
    const std::string path = directory.empty() ? name : directory + "/" + name;
    if (stat(path.c_str(), &info) == 0 && kind(info.st_mode)) names.push_back(name);
  }
  closedir(dir);
  return names;
}

bool IsPlainFile(mode_t mode) { return S_ISREG(mode); }
bool IsDirectory(mode_t mode) { return S_ISDIR(mode); }

}  // namespace

std::optional<std::vector<std::string>> PosixOs::ListPlainFiles(const std::string& directory) {
  return VisibleNames(directory, IsPlainFile);
}

std::vector<std::string> PosixOs::ListDirectories(const std::string& directory) {
  return VisibleNames(directory, IsDirectory);
}

bool PosixOs::FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::optional<std::string> ReadToEnd(int fd) {
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) return content;
    if (n < 0 && errno != EINTR) return std::nullopt;
    if (n > 0) content.append(buffer, static_cast<std::size_t>(n));
  }
}

std::optional<std::string> PosixOs::ReadFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> content = ReadToEnd(fd);
  close(fd);
  return content;
}

std::int64_t PosixOs::Seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }
