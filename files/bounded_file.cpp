#include "files/bounded_file.h"

#include "platform/os.h"

BoundedFile ReadBoundedFile(Os& os, const std::string& path, std::size_t limit) {
  const OpenedSource opened = os.OpenFile(path);
  if (opened.source == nullptr) return {BoundedFile::Status::Unreadable, ""};
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ByteSource::Result read = opened.source->Read(buffer, sizeof buffer);
    if (!read.failure.empty()) return {BoundedFile::Status::Unreadable, ""};
    if (read.count == 0) break;
    if (bytes.size() + read.count > limit) return {BoundedFile::Status::TooLarge, ""};
    bytes.append(buffer, read.count);
  }
  return {BoundedFile::Status::Read, std::move(bytes)};
}
