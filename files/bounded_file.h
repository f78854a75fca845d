#pragma once

#include <cstddef>
#include <string>

class Os;

// The bytes of a file read a piece at a time through Os::OpenFile ("-":
// standard input). Reading stops just past limit, so no file, however long
// or endless (/dev/zero), is read further.
struct BoundedFile {
  enum class Status { Read, Unreadable, TooLarge };
  Status status = Status::Read;
  std::string bytes;  // all of them, when Read
};
BoundedFile ReadBoundedFile(Os& os, const std::string& path, std::size_t limit);
