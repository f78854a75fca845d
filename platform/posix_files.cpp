// Reading and replacing files on a POSIX system.

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/os.h"

namespace {

std::string Reason(int error) { return std::strerror(error); }

class FdSource : public ByteSource {
 public:
  FdSource(int fd, bool closeAtEnd) : fd_(fd), closeAtEnd_(closeAtEnd) {}
  ~FdSource() override {
    if (closeAtEnd_) close(fd_);
  }
  FdSource(const FdSource&) = delete;
  FdSource& operator=(const FdSource&) = delete;

  Result Read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t n = read(fd_, buffer, size);
      if (n >= 0) return {static_cast<std::size_t>(n), {}};
      if (errno != EINTR) return {0, Reason(errno)};
    }
  }

 private:
  int fd_;
  bool closeAtEnd_;
};

// Opens without waiting (a FIFO without a writer, a terminal without
// carrier), then lets reads and writes wait as usual.
int OpenWithoutWaiting(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Empty on success, else the reason.
std::string WriteAll(int fd, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Reason(errno);
    written += static_cast<std::size_t>(n);
  }
  return "";
}

// Writes each piece in turn; the reason the first write that failed gave,
// after which the pieces are no longer written. Memory that runs short while
// they are made fails the write too, so that the caller can tidy up.
std::string WritePieces(int fd, const ContentPieces& pieces) {
  std::string failure;
  try {
    pieces([fd, &failure](std::string_view piece) {
      if (failure.empty()) failure = WriteAll(fd, piece);
      return failure.empty();
    });
  } catch (const std::bad_alloc&) {
    failure = Reason(ENOMEM);
  }
  return failure;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Where a write to path lands: path itself, or the end of the chain of
// symbolic links that starts there; the target's status when it exists.
// A link of this process's own table of open files (what /dev/stdout and
// /dev/fd/N lead to) ends the chain at that descriptor.
struct Target {
  std::string path;
  std::optional<struct stat> status;
  std::string failure;
  int descriptor = -1;
};

// The descriptor the link at path stands for when it is one of this
// process's open files in /proc, else -1.
int OwnDescriptor(const std::string& path) {
  char directory[PATH_MAX];
  if (realpath(DirectoryOf(path).c_str(), directory) == nullptr) return -1;
  if (std::string(directory) != "/proc/" + std::to_string(getpid()) + "/fd") return -1;
  const std::string name = path.substr(path.rfind('/') + 1);
  int descriptor = -1;
  const std::from_chars_result read = std::from_chars(name.data(), name.data() + name.size(), descriptor);
  return read.ec == std::errc() && read.ptr == name.data() + name.size() ? descriptor : -1;
}

Target FollowLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
      if (errno == ENOENT) return {path, std::nullopt, ""};
      return {path, std::nullopt, Reason(errno)};
    }
    if (!S_ISLNK(status.st_mode)) return {path, status, ""};
    if (const int descriptor = OwnDescriptor(path); descriptor >= 0) return {path, std::nullopt, "", descriptor};
    std::string link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1, '\0');
    const ssize_t length = readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return {path, std::nullopt, Reason(errno)};
    link.resize(static_cast<std::size_t>(length));
    path = link[0] == '/' ? link : DirectoryOf(path) + "/" + link;
  }
  return {path, std::nullopt, Reason(ELOOP)};
}

// A name in the directory that nothing has yet; short, so any name the file
// system takes for the file itself leaves room.
std::string CandidateName(const std::string& directory) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[8] = {};
  if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    static unsigned counter = 0;
    const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + ++counter;
    for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (i * 4));
  }
  std::string name = directory + "/.zep-";
  for (unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
  return name;
}

// The temporary file being written: an unnamed one (named stays empty until
// it is linked in) or one created exclusively under a unique name.
struct Temporary {
  int fd = -1;
  std::string name;
};

std::optional<Temporary> OpenUnnamed(const std::string& directory, mode_t mode) {
  const int fd = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) return std::nullopt;
  return Temporary{fd, ""};
}

Temporary OpenNamed(const std::string& directory, mode_t mode, std::string& failure) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = CandidateName(directory);
    const int fd = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return Temporary{fd, name};
    if (errno != EEXIST) {
      failure = Reason(errno);
      return {};
    }
  }
  failure = Reason(EEXIST);
  return {};
}

// Gives the unnamed file a unique name; false when it cannot be linked in.
bool LinkIn(Temporary& temporary, const std::string& directory) {
  const std::string self = "/proc/self/fd/" + std::to_string(temporary.fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = CandidateName(directory);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        linkat(temporary.fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
      temporary.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// The mode a new file gets from the process's file-creation mask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Writes the whole content into the temporary file and makes it the file at
// target. Empty on success, else the reason; unnamedFailed: the unnamed
// file could not be linked in, and nothing was changed.
std::string Replace(Temporary temporary, const std::string& directory, const std::string& target,
                    const std::optional<struct stat>& old, const ContentPieces& pieces, bool& unnamedFailed) {
  std::string failure;
  if (old) {
    // The owner first: a change of owner drops the set-id bits the mode
    // then puts back. Where the owner cannot be kept (another user's file
    // the user may write), the group may still be; else the new file is
    // the user's.
    if (fchown(temporary.fd, old->st_uid, old->st_gid) != 0 &&
        fchown(temporary.fd, static_cast<uid_t>(-1), old->st_gid) != 0) {
    }
    if (fchmod(temporary.fd, old->st_mode & 07777) != 0) failure = Reason(errno);
  }
  if (failure.empty()) failure = WritePieces(temporary.fd, pieces);
  if (failure.empty() && fsync(temporary.fd) != 0) failure = Reason(errno);
  if (failure.empty() && temporary.name.empty() && !LinkIn(temporary, directory)) {
    const int error = errno;
    unnamedFailed = true;
    close(temporary.fd);
    return Reason(error);
  }
  if (close(temporary.fd) != 0 && failure.empty()) failure = Reason(errno);
  if (failure.empty() && rename(temporary.name.c_str(), target.c_str()) != 0) failure = Reason(errno);
  if (!failure.empty()) {
    if (!temporary.name.empty()) unlink(temporary.name.c_str());
    return failure;
  }
  const int directoryFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryFd >= 0) {
    fsync(directoryFd);
    close(directoryFd);
  }
  return "";
}

std::string WriteInPlace(const std::string& path, const ContentPieces& pieces) {
  const int fd = OpenWithoutWaiting(path, O_WRONLY);
  if (fd < 0) return Reason(errno);
  const std::string failure = WritePieces(fd, pieces);
  if (close(fd) != 0 && failure.empty()) return Reason(errno);
  return failure;
}

// A file with other names (hard links) is written where it stands, as a
// shell's > does, so that every name keeps showing the one file: from its
// start, then cut at the end of what was written, then flushed to disk.
std::string WriteLinkedFile(const std::string& path, const ContentPieces& pieces) {
  const int fd = OpenWithoutWaiting(path, O_WRONLY);
  if (fd < 0) return Reason(errno);
  std::string failure = WritePieces(fd, pieces);
  const off_t end = lseek(fd, 0, SEEK_CUR);
  if (failure.empty() && (end < 0 || ftruncate(fd, end) != 0 || fsync(fd) != 0)) failure = Reason(errno);
  if (close(fd) != 0 && failure.empty()) failure = Reason(errno);
  return failure;
}

}  // namespace

std::unique_ptr<ByteSource> DescriptorSource(int fd, bool closeAtEnd) {
  return std::make_unique<FdSource>(fd, closeAtEnd);
}

OpenedSource PosixOs::OpenFile(const std::string& path) {
  const int fd = OpenWithoutWaiting(path, O_RDONLY);
  if (fd < 0) return {nullptr, Reason(errno)};
  struct stat status {};
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    close(fd);
    return {nullptr, Reason(EISDIR)};
  }
  return {DescriptorSource(fd, true), ""};
}

std::string PosixOs::WriteFileReplacing(const std::string& path, const std::string& content) {
  return WriteFileReplacingInPieces(path, [&content](const PieceWriter& write) { write(content); });
}

std::string PosixOs::WriteFileReplacingInPieces(const std::string& path, const ContentPieces& pieces) {
  // An open file of this process, named as /dev/stdout is: written where
  // it stands, at its offset, as the rest of the output it belongs to.
  const Target target = FollowLinks(path);
  if (target.descriptor >= 0) return WritePieces(target.descriptor, pieces);
  // What the path leads to, through any links (also the system's own that
  // name no path).
  struct stat status {};
  if (stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return Reason(EISDIR);
    if (!S_ISREG(status.st_mode)) return WriteInPlace(path, pieces);
  }
  if (!target.failure.empty()) return target.failure;
  if (target.status && !S_ISREG(target.status->st_mode)) return WriteInPlace(target.path, pieces);
  // A file the user may not write is not replaced, as a shell's > would not
  // write it either (the superuser may, there as here).
  if (target.status && faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) return Reason(errno);
  if (target.status && target.status->st_nlink > 1) return WriteLinkedFile(target.path, pieces);

  const std::string directory = DirectoryOf(target.path);
  const mode_t mode = target.status ? (target.status->st_mode & 0777) : NewFileMode();
  if (std::optional<Temporary> unnamed = OpenUnnamed(directory, mode)) {
    bool unnamedFailed = false;
    const std::string failure = Replace(*unnamed, directory, target.path, target.status, pieces, unnamedFailed);
    if (!unnamedFailed) return failure;
  }
  // No unnamed files here (or no way to link one in): a named one.
  std::string failure;
  const Temporary named = OpenNamed(directory, mode, failure);
  if (named.fd < 0) return failure;
  bool unused = false;
  return Replace(named, directory, target.path, target.status, pieces, unused);
}
