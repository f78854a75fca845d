#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/file_rows.h"
#include "core/text_catalogue.h"
#include "files/waveform_file.h"
#include "support/file_fixture.h"

// A save whose writing fails part-way, for real: under a file-size limit, and
// on a small file system that fills up. The user is told, the file that was
// there keeps every byte, and the next save goes through.

namespace {

// The machine's file services, with every write held to a size limit while
// the limit is set: the writer's write() then fails part-way with EFBIG.
class SizeLimitedOs : public DirectoryOs {
 public:
  std::string WriteFileReplacingInPieces(const std::string& path, const ContentPieces& pieces) override {
    if (limitBytes == 0) return DirectoryOs::WriteFileReplacingInPieces(path, pieces);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = limitBytes;
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    setrlimit(RLIMIT_FSIZE, &limited);
    const std::string failure = DirectoryOs::WriteFileReplacingInPieces(path, pieces);
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    return failure;
  }
  rlim_t limitBytes = 0;
};

// A 64 KiB file system of its own, mounted for the test and gone after it;
// empty when this machine does not let the test mount one.
class SmallFileSystem {
 public:
  SmallFileSystem() {
    if (mount("tmpfs", directory_.Path().c_str(), "tmpfs", 0, "size=64k") == 0) path_ = directory_.Path();
  }
  ~SmallFileSystem() {
    if (!path_.empty()) umount2(path_.c_str(), MNT_DETACH);
  }
  const std::string& Path() const { return path_; }

 private:
  TempDir directory_;
  std::string path_;
};

struct SaveSession : TestSession {
  SaveSession() { session = std::make_unique<Session>(toolkit, canvas, os); }
  SizeLimitedOs os;
};

const char kOldContent[] = "8 1000.0 2 1000.0\r\nhand-edited, kept as it is\r\n";

// Saves over the file, answering the prompt and the overwrite question;
// failure: the reason the "Error:" box must give, empty when none may come.
void SaveOver(SaveSession& s, const std::string& path, int count, const std::string& failure = "") {
  s.toolkit.ExpectPromptKept(PromptId::SavePath, path)
      .ExpectConfirm(BoxId::OverwriteFile, 0);
  if (!failure.empty()) s.toolkit.ExpectBox(BoxOf(BoxId::FileNotSaved, {path, failure}));
  SaveWaveformFile(*s, count);
  s.toolkit.VerifyDone();
}

void SaveFailsPartWayAndKeepsTheOldFile(SaveSession& s, const std::string& directory, const std::string& reason) {
  const std::string path = directory + "/keep.wav";
  WriteText(path, kOldContent);
  s.os.currentDirectory = directory;
  std::vector<float> points(MaxPoints);
  for (int i = 0; i < MaxPoints; ++i) points[i] = static_cast<float>(std::sin(i * 0.001));
  InstallWaveform(*s, points, 2.0f);
  s->waveform.fileName = "keep.wav";
  const std::vector<float> before = s->waveform.points();

  SaveOver(s, path, MaxPoints, reason);
  EXPECT_EQ(ReadText(path), kOldContent);
  EXPECT_FALSE(std::filesystem::exists(path + ".zep-tmp")) << "the partial file was left behind";
  EXPECT_TRUE(s->waveform.points() == before);
  EXPECT_EQ(s->waveform.pointCount(), MaxPoints);

  // The next save, of a short waveform, goes through.
  s->waveform.Resize(MinPoints);
  SaveOver(s, path, MinPoints);
  const std::string saved = ReadText(path);
  EXPECT_NE(saved, kOldContent);
  EXPECT_EQ(saved.rfind("8\r\n", 0), 0u) << saved;
  EXPECT_EQ(s->waveform.fileName, "keep.wav");
}

TEST(SaveUnderFault, WriteStoppedByTheFileSizeLimit) {
  TempDir directory;
  SaveSession s;
  s.os.limitBytes = 4096;
  SaveFailsPartWayAndKeepsTheOldFile(s, directory.Path(), std::strerror(EFBIG));
}

TEST(SaveUnderFault, FileSystemFillsUp) {
  SmallFileSystem small;
  if (small.Path().empty()) GTEST_SKIP() << "this machine does not let the test mount a file system";
  SaveSession s;
  SaveFailsPartWayAndKeepsTheOldFile(s, small.Path(), std::strerror(ENOSPC));
}

}  // namespace
