#include "cli/stream_os.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

std::optional<std::vector<std::string>> StreamOs::ListPlainFiles(const std::string& directory) {
  std::optional<std::vector<std::string>> names = PosixOs::ListPlainFiles(directory);
  if (names && directory.empty()) names->push_back(StandardStreamName);
  return names;
}

bool StreamOs::FileExists(const std::string& path) { return path != StandardStreamName && PosixOs::FileExists(path); }

std::optional<std::string> StreamOs::ReadFile(const std::string& path) {
  if (path != StandardStreamName) return PosixOs::ReadFile(path);
  if (standardInput_) return standardInput_;
  return ReadToEnd(STDIN_FILENO);
}

OpenedSource StreamOs::OpenFile(const std::string& path) {
  if (path != StandardStreamName) return PosixOs::OpenFile(path);
  if (standardInput_) return {std::make_unique<TextSource>(*standardInput_), ""};
  return {DescriptorSource(STDIN_FILENO, false), ""};
}

std::string StreamOs::WriteFileReplacingInPieces(const std::string& path, const ContentPieces& pieces) {
  if (path != StandardStreamName) return PosixOs::WriteFileReplacingInPieces(path, pieces);
  return Os::WriteFileReplacingInPieces(path, pieces);
}

std::string StreamOs::WriteFileReplacing(const std::string& path, const std::string& content) {
  if (path != StandardStreamName) return PosixOs::WriteFileReplacing(path, content);
  if (std::fwrite(content.data(), 1, content.size(), stdout) != content.size() || std::fflush(stdout) != 0) {
    return std::strerror(errno);
  }
  return "";
}
