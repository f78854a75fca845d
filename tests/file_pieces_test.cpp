#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/os.h"
#include "support/file_fixture.h"

// A file written a piece at a time, on this machine's files: the pieces
// join up, a write that fails stops asking for pieces, and whatever fails
// leaves the old file whole and no temporary file behind.

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const std::string& directory) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(FilePieces, PiecesJoinUpAndAFailureStopsThemAndKeepsTheOldFile) {
  struct Case {
    const char* what;
    bool fullDevice;   // the file is a link to /dev/full
    bool runsShort;    // memory runs short after the first piece
    const char* failure;
    std::string content;  // the file afterwards
    int piecesMade;
  };
  const std::string big(100000, 'x');
  const Case cases[] = {
      {"three pieces", false, false, "", "one," + big + ",three", 3},
      {"the full device", true, false, "No space left on device", "", 1},
      {"memory short", false, true, "Cannot allocate memory", "old", 1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir / "out.wav";
    if (c.fullDevice) {
      fs::create_symlink("/dev/full", path);
    } else {
      WriteText(path, "old");
    }
    int made = 0;
    PosixOs os;
    const std::string failure = os.WriteFileReplacingInPieces(path, [&](const PieceWriter& write) {
      for (const std::string& piece : {std::string("one,"), big, std::string(",three")}) {
        ++made;
        if (!write(piece)) return;
        if (c.runsShort) throw std::bad_alloc();
      }
    });
    EXPECT_EQ(failure, c.failure) << c.what;
    EXPECT_EQ(made, c.piecesMade) << c.what;
    if (!c.fullDevice) {
      EXPECT_EQ(ReadText(path), c.content) << c.what;
    }
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.wav"}) << c.what << ": nothing left behind";
  }
}

}  // namespace
