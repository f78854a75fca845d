// File / " Recent " and the memory of the files opened and saved.
#include "app/file_rows.h"
#include "core/text_catalogue.h"
#include "files/recent_files.h"

#include <gtest/gtest.h>

#include "app/command_loop.h"
#include "files/file_memory.h"
#include "files/waveform_file.h"
#include "support/file_fixture.h"

namespace {

const Prompt kSavePrompt = PromptOf(PromptId::SavePath);
// Eight points at rate 1000, then trigger source 2 and trigger rate 1000, then the eight voltages.
// The tests take a point count of 8 as the sign that this file was loaded.
const std::string kWave = "8\n1000\n2\n1000\n1\n-1\n1\n-1\n1\n-1\n1\n-1\n";

TEST(RecentFiles, LatestFirstOnceAndAtMostEight) {
  struct Case {
    std::vector<std::string> before;
    std::string added;
    std::vector<std::string> after;
  };
  // A path already in the list moves to the front instead of appearing twice. At eight entries a
  // new path pushes out the last, so "/9" drops "/8", but adding "/8" again only reorders the list
  // and loses nothing.
  const Case cases[] = {
      {{}, "/a.wav", {"/a.wav"}},
      {{"/a.wav", "/b.wav"}, "/c.wav", {"/c.wav", "/a.wav", "/b.wav"}},
      {{"/a.wav", "/b.wav", "/c.wav"}, "/c.wav", {"/c.wav", "/a.wav", "/b.wav"}},
      {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}, "/9", {"/9", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
      {{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}, "/8", {"/8", "/1", "/2", "/3", "/4", "/5", "/6", "/7"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> recent = c.before;
    AddRecentFile(recent, c.added);
    EXPECT_EQ(recent, c.after) << c.added;
  }
}

// Runs each test in a temporary directory of its own. The directory is declared before the
// session, so it is destroyed after it and the session never outlives the paths it holds.
class RecentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { s.files.currentDirectory = dir.Path(); }
  TempDir dir;
  FileSession s;
};

TEST_F(RecentFilesTest, OpeningAndSavingPutTheAbsolutePathFirst) {
  WriteText(dir / "sub/a.wav", kWave);
  WriteText(dir / "b.wav", kWave);
  LoadWaveformPath(*s, dir / "sub/a.wav");
  ASSERT_EQ(s.waveform().pointCount(), 8);
  LoadWaveformPath(*s, dir / "b.wav");
  EXPECT_EQ(s->files.recentFiles, (std::vector<std::string>{dir / "b.wav", dir / "sub/a.wav"}));
  // Save proposes the directory the waveform came from, and puts the file
  // it wrote first.
  LoadWaveformPath(*s, dir / "sub/a.wav");
  // The prompt must already hold the full path of the file loaded last, and the test accepts it
  // unchanged. That file exists, so the overwrite question follows, and answer 0 lets the save go
  // on.
  s.toolkit.ExpectPromptKept(kSavePrompt, dir / "sub/a.wav")
      .ExpectConfirm(BoxId::OverwriteFile, 0);
  SaveWaveformFile(*s, 8);
  EXPECT_EQ(s->files.recentFiles, (std::vector<std::string>{dir / "sub/a.wav", dir / "b.wav"}));
  s.toolkit.VerifyDone();
}

// Only kept.wav is written to disk; gone.wav is put in the list by hand so that picking it fails.
TEST_F(RecentFilesTest, RecentOpensThePickedFileAndDropsAMissingOne) {
  WriteText(dir / "kept.wav", kWave);
  s->files.recentFiles = {dir / "gone.wav", dir / "kept.wav"};
  std::vector<std::string> shown;
  s.toolkit
      .ExpectPicker(PickerId::Recent,
                    [&](const std::vector<std::string>& names, int&, int& selected) {
                      shown = names;
                      selected = 0;
                      return PickerExit::Okay;
                    })
      .ExpectBox(BoxOf(BoxId::RecentFileGone, {dir / "gone.wav"}))
      .ExpectPicker(PickerId::Recent, [&](const std::vector<std::string>& names, int&, int& selected) {
        EXPECT_EQ(names, std::vector<std::string>{dir / "kept.wav"});
        selected = 0;
        return PickerExit::Okay;
      });
  // The expectations above are used up in order over two calls: this one takes the first picker
  // and the box, then returns without asking again. The second picker belongs to the next call,
  // which is why no points are loaded in between.
  OpenRecentFile(*s);
  EXPECT_EQ(shown, (std::vector<std::string>{dir / "gone.wav", dir / "kept.wav"}));
  EXPECT_EQ(s->files.recentFiles, std::vector<std::string>{dir / "kept.wav"});
  EXPECT_EQ(s.waveform().pointCount(), 0);
  OpenRecentFile(*s);
  EXPECT_EQ(s.waveform().pointCount(), 8);
  EXPECT_EQ(s.waveform().fileName, "kept.wav");
  s.toolkit.VerifyDone();
}

TEST_F(RecentFilesTest, TheMenuItemWaitsForAFileAndOpeningIsAnUndoStep) {
  WriteText(dir / "x.wav", kWave);
  StartUp(*s);
  // The bar keeps the item states of the last update, so they are refreshed before each look at
  // them, here and again after the file is opened.
  UpdateMenuStates(*s);
  EXPECT_FALSE(ChoosableOnBar(*s, MenuItemId::Recent));
  OpenFileAsUndoStep(*s, dir / "x.wav");
  EXPECT_EQ(s.waveform().pointCount(), 8);
  UpdateMenuStates(*s);
  EXPECT_TRUE(ChoosableOnBar(*s, MenuItemId::Recent));
  EXPECT_TRUE(ChoosableOnBar(*s, MenuItemId::Undo));
}

}  // namespace
