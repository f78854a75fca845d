#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Small records one user's programs leave for each other, in a directory
// only that user may enter (mode 0700, made so when it is not, refused
// when it is another user's or not a plain directory). A record is
// replaced whole (a temporary file beside it, flushed and renamed), and read
// only when it is a plain file of the user's own, not larger than the
// caller allows. Names are the caller's, made of letters, digits, '-' and
// '.' only (never a path).
class PrivateStore {
 public:
  // directory empty: a store that keeps nothing.
  explicit PrivateStore(std::string directory) : directory_(std::move(directory)) {}

  // The user's store for the program's records: $XDG_RUNTIME_DIR/zep, or
  // where that is unset, the cache directory ($XDG_CACHE_HOME, else
  // ~/.cache) /zep; empty when neither is known.
  static std::string UserDirectory();

  const std::string& Directory() const { return directory_; }
  // The record's content; none when there is none. reason says why a
  // record that is there was not read.
  std::optional<std::string> Read(const std::string& name, std::size_t maxSize, std::string& reason) const;
  // Empty on success, else the reason.
  std::string Write(const std::string& name, const std::string& content) const;
  void Remove(const std::string& name) const;

 private:
  // Makes the directory (and the cache directory above it) when missing;
  // empty when it is fit for private records, else the reason.
  std::string Prepare() const;

  std::string directory_;
};
