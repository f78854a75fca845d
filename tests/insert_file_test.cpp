#include "app/insert_file_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text_catalogue.h"
#include "support/file_fixture.h"

// Process / Insert File: a waveform file's points go in before a point the
// user names; a file that cannot be read, or that would pass 16300 points,
// is refused with a box that names it.

namespace {

class InsertFile : public ::testing::Test {
 protected:
  void SetUp() override { s.files.currentDirectory = dir.Path(); }

  // Picks the file of that name.
  ScriptedToolkit& Pick(const std::string& name) {
    return s.toolkit.ExpectPromptKept(PromptOf(PromptId::FilePattern), dir / "*.wav")
        .ExpectPicker(dir / "*.wav", [name](const std::vector<std::string>& names, int&, int& selected) {
          selected = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
          return PickerExit::Okay;
        });
  }

  TempDir dir;
  FileSession s;
};

TEST_F(InsertFile, ThePointsGoInBeforeThePointNamed) {
  InstallWaveform(*s, {0, 0, 0, 0, 0, 0, 0, 0}, 0.0f);
  WriteText(dir / "ramp.wav", "8 1000 2 1000 0.5 1 1.5 2 2.5 3 3.5 4");
  Pick("ramp.wav").ExpectPrompt(PromptOf(PromptId::InsertPoint, 8), "2");
  InsertWaveformFile(*s);
  s.toolkit.VerifyDone();
  EXPECT_EQ(s.waveform().points(), (std::vector<float>{0, 0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 0, 0, 0, 0, 0, 0}));
}

TEST_F(InsertFile, ARefusedFileIsNamedAndTheWaveformStays) {
  const std::vector<float> before(16000, 1.0f);
  InstallWaveform(*s, before, 0.0f);
  WriteText(dir / "seven.wav", "7 1000 2 1000 1 2 3 4 5 6 7");
  std::string thousand = "1000 1000 2 1000";
  for (int i = 0; i < 1000; ++i) thousand += " 0.5";
  WriteText(dir / "long.wav", thousand);
  Pick("seven.wav").ExpectBox(BoxOf(BoxId::FileRefused, {"seven.wav", CatalogueBox(BoxId::PointCountInvalid).text}));
  InsertWaveformFile(*s);
  Pick("long.wav").ExpectBox(BoxOf(BoxId::InsertTooLong, {"long.wav", "1000", "16000"}));
  InsertWaveformFile(*s);
  s.toolkit.VerifyDone();
  EXPECT_EQ(s.waveform().points(), before);
}

}  // namespace
