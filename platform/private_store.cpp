#include "platform/private_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool IsSafeName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (const char c : name) {
    const bool fits = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    if (!fits) return false;
  }
  return true;
}

std::string Absolute(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string Reason() { return std::strerror(errno); }

// Makes the directory with mode 0700 when it is not there.
bool MakePrivate(const std::string& path) { return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

}  // namespace

std::string PrivateStore::UserDirectory() {
  if (const std::string runtime = Absolute("XDG_RUNTIME_DIR"); !runtime.empty()) return runtime + "/zep";
  if (const std::string cache = Absolute("XDG_CACHE_HOME"); !cache.empty()) return cache + "/zep";
  if (const std::string home = Absolute("HOME"); !home.empty()) return home + "/.cache/zep";
  return "";
}

std::string PrivateStore::Prepare() const {
  if (directory_.empty()) return "no directory for the program's records is known";
  const std::size_t slash = directory_.rfind('/');
  if (slash != std::string::npos && slash > 0) MakePrivate(directory_.substr(0, slash));
  if (!MakePrivate(directory_)) return directory_ + ": " + Reason();
  struct stat status {};
  if (lstat(directory_.c_str(), &status) != 0) return directory_ + ": " + Reason();
  if (!S_ISDIR(status.st_mode)) return directory_ + " is not a directory";
  if (status.st_uid != geteuid()) return directory_ + " belongs to another user";
  if ((status.st_mode & 077) != 0 && chmod(directory_.c_str(), 0700) != 0) return directory_ + ": " + Reason();
  return "";
}

std::optional<std::string> PrivateStore::Read(const std::string& name, std::size_t maxSize,
                                              std::string& reason) const {
  reason.clear();
  if (directory_.empty() || !IsSafeName(name)) return std::nullopt;
  const std::string path = directory_ + "/" + name;
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) reason = path + ": " + Reason();
    return std::nullopt;
  }
  struct stat status {};
  std::optional<std::string> content;
  if (fstat(fd, &status) != 0) {
    reason = path + ": " + Reason();
  } else if (!S_ISREG(status.st_mode)) {
    reason = path + " is not a plain file";
  } else if (status.st_uid != geteuid()) {
    reason = path + " belongs to another user";
  } else if (static_cast<std::size_t>(status.st_size) > maxSize) {
    reason = path + " is larger than any such record";
  } else {
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got == text.size()) content = std::move(text);
    else reason = path + ": cannot be read";
  }
  close(fd);
  return content;
}

std::string PrivateStore::Write(const std::string& name, const std::string& content) const {
  if (!IsSafeName(name)) return "no fit name for the record";
  if (const std::string unfit = Prepare(); !unfit.empty()) return unfit;
  const std::string path = directory_ + "/" + name;
  std::string temporary = directory_ + "/." + name + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return path + ": " + Reason();
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = write(fd, content.data() + written, content.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool whole = written == content.size() && fsync(fd) == 0;
  const std::string failure = whole ? "" : path + ": " + Reason();
  close(fd);
  if (!whole || rename(temporary.c_str(), path.c_str()) != 0) {
    const std::string reason = whole ? path + ": " + Reason() : failure;
    unlink(temporary.c_str());
    return reason;
  }
  return "";
}

void PrivateStore::Remove(const std::string& name) const {
  if (directory_.empty() || !IsSafeName(name)) return;
  unlink((directory_ + "/" + name).c_str());
}
