#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "support/temp_dir.h"
#include "support/test_session.h"

inline void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// While it lives, file permissions bind the process: when it runs as root,
// its effective user and group become nobody's (the real ones stay, so they
// come back afterwards).
class AsUnprivileged {
 public:
  AsUnprivileged() : root_(geteuid() == 0) {
    if (root_ && (setegid(65534) != 0 || seteuid(65534) != 0)) root_ = false;
  }
  ~AsUnprivileged() {
    if (root_ && (seteuid(0) != 0 || setegid(0) != 0)) std::abort();
  }
  AsUnprivileged(const AsUnprivileged&) = delete;
  AsUnprivileged& operator=(const AsUnprivileged&) = delete;

 private:
  bool root_;
};

// The machine's file services with a chosen current directory, and a write
// that can be made to fail.
class DirectoryOs : public FakeOs {
 public:
  std::string CurrentDirectory() override { return currentDirectory; }
  std::string WriteFileReplacingInPieces(const std::string& path, const ContentPieces& pieces) override {
    return writeFailure.empty() ? FakeOs::WriteFileReplacingInPieces(path, pieces) : writeFailure;
  }
  std::string currentDirectory = "/";
  std::string writeFailure;
};

// A test session whose file services are a DirectoryOs.
struct FileSession : TestSession {
  FileSession() { session = std::make_unique<Session>(toolkit, canvas, files); }
  DirectoryOs files;
};
