#pragma once

#include "platform/os.h"

// The machine's file services, with "-" standing for the standard streams:
// reading "-" reads standard input, writing it writes standard output, and
// the current directory's listing shows it, so the editor's file chooser can
// pick it.
inline constexpr char StandardStreamName[] = "-";

class StreamOs : public PosixOs {
 public:
  std::optional<std::vector<std::string>> ListPlainFiles(const std::string& directory) override;
  bool FileExists(const std::string& path) override;
  std::optional<std::string> ReadFile(const std::string& path) override;
  OpenedSource OpenFile(const std::string& path) override;
  std::string WriteFileReplacing(const std::string& path, const std::string& content) override;
  std::string WriteFileReplacingInPieces(const std::string& path, const ContentPieces& pieces) override;

  // What reading "-" gives from now on instead of standard input.
  void SetStandardInput(std::string content) { standardInput_ = std::move(content); }

 private:
  std::optional<std::string> standardInput_;
};
