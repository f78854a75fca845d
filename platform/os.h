#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"

// What an expanded-memory (LIM EMS) driver reports: its version byte (major
// version in the high nibble, minor in the low one) and its total and
// unallocated counts of 16384-byte pages. A function that fails gives 0.
struct EmsStatus {
  std::uint8_t version = 0;
  std::uint16_t totalPages = 0;
  std::uint16_t freePages = 0;
};

// Takes the next piece of a file's content; false once the file can take
// no more (a write failed), when the rest need not be made.
using PieceWriter = std::function<bool(std::string_view piece)>;
// Makes a file's content a piece at a time, handing each to the writer.
using ContentPieces = std::function<void(const PieceWriter& write)>;

// The operating-system services the program uses, behind one small interface
// so tests can replace them.
class Os {
 public:
  virtual ~Os() = default;

  // The current directory, absolute, without a trailing separator except at
  // the root.
  virtual std::string CurrentDirectory() = 0;
  // Names of the plain, visible files in a directory, as the file system
  // spells them (no directories, no hidden files); unsorted. A directory
  // that cannot be read lists no names; nothing is returned only when the
  // list itself cannot be built.
  virtual std::optional<std::vector<std::string>> ListPlainFiles(const std::string& directory) = 0;
  // Names of the visible directories in a directory; unsorted, none when it
  // cannot be read (by default none at all).
  virtual std::vector<std::string> ListDirectories(const std::string& /*directory*/) { return {}; }
  virtual bool FileExists(const std::string& path) = 0;
  // The whole file, or nothing when it cannot be read.
  virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
  // The file opened for reading a piece at a time, or the reason it cannot
  // be; by default the whole of ReadFile.
  virtual OpenedSource OpenFile(const std::string& path) {
    std::optional<std::string> content = ReadFile(path);
    if (!content) return {nullptr, "cannot be read"};
    return {std::make_unique<TextSource>(std::move(*content)), ""};
  }
  // Replaces the file's content without ever leaving a partly written file.
  // A regular file (or one that does not exist yet) is replaced whole: a
  // temporary file of a unique name beside it is written, flushed and
  // renamed over it, keeping its mode and owner. A symbolic link is
  // followed and its target replaced in the target's directory. A device,
  // FIFO or terminal is written in place, and so is a regular file with
  // other hard links, so that all its names keep showing one file (that
  // write cannot be whole or nothing). A file the user may not write is
  // refused, as a shell's > refuses it. Empty on success, else the reason.
  virtual std::string WriteFileReplacing(const std::string& path, const std::string& content) = 0;
  // As WriteFileReplacing, with the content made while it is written, a
  // piece at a time, so that a long text is never held whole. By default
  // the pieces are gathered and written as one.
  virtual std::string WriteFileReplacingInPieces(const std::string& path, const ContentPieces& pieces) {
    std::string content;
    pieces([&content](std::string_view piece) {
      content += piece;
      return true;
    });
    return WriteFileReplacing(path, content);
  }
  // A clock of whole seconds, for time limits.
  virtual std::int64_t Seconds() = 0;
  // The expanded-memory driver's report, or nothing when no driver is
  // installed (the default: the machines we run on have no such driver).
  virtual std::optional<EmsStatus> ExpandedMemory() { return std::nullopt; }
};

// The services of this machine. Its WriteFileReplacing writes through
// WriteFileReplacingInPieces, the one to override.
class PosixOs : public Os {
 public:
  std::string CurrentDirectory() override;
  std::optional<std::vector<std::string>> ListPlainFiles(const std::string& directory) override;
  std::vector<std::string> ListDirectories(const std::string& directory) override;
  bool FileExists(const std::string& path) override;
  std::optional<std::string> ReadFile(const std::string& path) override;
  OpenedSource OpenFile(const std::string& path) override;
  std::string WriteFileReplacing(const std::string& path, const std::string& content) override;
  std::string WriteFileReplacingInPieces(const std::string& path, const ContentPieces& pieces) override;
  std::int64_t Seconds() override;
};

// Everything readable from an open descriptor up to its end; none on a read
// error. Plain reads rather than a stream: the programs need no iostreams.
std::optional<std::string> ReadToEnd(int fd);
