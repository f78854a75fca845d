#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/os.h"

std::string PosixOs::CurrentDirectory() {
  std::vector<char> buffer(4096);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return "/";
  return buffer.data();
}

std::optional<std::vector<std::string>> PosixOs::ListPlainFiles(const std::string& directory) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return std::vector<std::string>{};
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    struct stat info {};
    const std::string path = directory.empty() ? name : directory + "/" + name;
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
  }
  closedir(dir);
  return names;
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

std::string PosixOs::WriteFileReplacing(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".zep-tmp";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return std::strerror(errno);
  size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string reason = std::strerror(errno);
      close(fd);
      unlink(temporary.c_str());
      return reason;
    }
    written += static_cast<size_t>(n);
  }
  const bool synced = fsync(fd) == 0;
  const std::string syncReason = synced ? "" : std::strerror(errno);
  if (close(fd) != 0 || !synced) {
    const std::string reason = synced ? std::strerror(errno) : syncReason;
    unlink(temporary.c_str());
    return reason;
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    unlink(temporary.c_str());
    return reason;
  }
  return "";
}

std::int64_t PosixOs::Seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }
