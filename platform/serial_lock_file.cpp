#include "platform/serial_lock_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string DefaultLockDirectory() {
  for (const char* directory : {"/var/lock", "/run/lock", "/tmp"}) {
    if (access(directory, W_OK | X_OK) == 0) return directory;
  }
  return "";
}

// The process number a lock file names, 0 when it names none.
long LockOwner(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return 0;
  char text[32] = {};
  const ssize_t n = read(fd, text, sizeof text - 1);
  close(fd);
  if (n <= 0) return 0;
  const long pid = std::strtol(text, nullptr, 10);
  return pid > 0 ? pid : 0;
}

std::string InUseBy(long pid) {
  return "the port is in use by another program (process " + std::to_string(pid) + ")";
}

bool ProcessAlive(long pid) { return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

}  // namespace

std::string SerialLockFileName(const std::string& device) {
  char resolved[PATH_MAX];
  std::string name = realpath(device.c_str(), resolved) != nullptr ? resolved : device;
  if (name.rfind("/dev/", 0) == 0) name.erase(0, 5);
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return "LCK.." + name;
}

SerialLockFile::SerialLockFile(std::string lockDirectory)
    : directory_(lockDirectory.empty() ? DefaultLockDirectory() : std::move(lockDirectory)) {}

void SerialLockFile::Release() {
  if (path_.empty()) return;
  unlink(path_.c_str());
  path_.clear();
}

std::string SerialLockFile::Take(const std::string& device) {
  Release();
  // Without a lock directory there is nobody to agree with.
  if (directory_.empty()) return "";
  const std::string path = directory_ + "/" + SerialLockFileName(device);
  // Twice at most: a stale lock is removed once and the lock taken anew.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd >= 0) {
      char text[16];
      const int size = std::snprintf(text, sizeof text, "%10ld\n", static_cast<long>(getpid()));
      const bool written = write(fd, text, static_cast<std::size_t>(size)) == size;
      close(fd);
      if (!written) {
        unlink(path.c_str());
        return "cannot write the lock file " + path;
      }
      path_ = path;
      return "";
    }
    if (errno != EEXIST) return "cannot make the lock file " + path + ": " + std::strerror(errno);
    const long owner = LockOwner(path);
    if (owner != 0 && ProcessAlive(owner)) return InUseBy(owner);
    unlink(path.c_str());
  }
  return "the port is in use by another program";
}
