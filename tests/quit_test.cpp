// File / Quit asks before changes that are not saved are lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "core/text_catalogue.h"
#include "app/menu_table.h"
#include "support/file_fixture.h"

namespace {

const Prompt kSavePrompt = PromptOf(PromptId::SavePath);
constexpr int kSave = 0;
constexpr int kDiscard = 1;
constexpr int kCancel = 2;
constexpr int kEscape = -1;

// A waveform of eight points that was never saved, in a temporary directory.
struct UnsavedSession {
  UnsavedSession() {
    t.files.currentDirectory = dir.Path();
    StartUp(*t);
    InstallWaveform(*t, {0, 1, 0, 1, 0, 1, 0, 1}, 1.0f);
  }
  ScriptedToolkit& Quit(int answer) {
    return t.toolkit.ExpectMenu(MenuItemId::Quit)
        .ExpectChoice(BoxOf(BoxId::UnsavedChanges, {"new.wav"}), answer);
  }
  TempDir dir;
  FileSession t;
};

TEST(Quit, WithNothingUnsavedEndsAtOnce) {
  TempDir dir;
  FileSession t;
  t.files.currentDirectory = dir.Path();
  WriteText(dir / "kept.wav", "8\n2000.0\n2\n50.0\n0.5\n-0.5\n1\n-1\n2\n-2\n0.25\n0\n");
  StartUp(*t);
  // No waveform: nothing to save.
  t.toolkit.ExpectMenu(MenuItemId::Quit);
  RunCommandLoop(*t, t.toolkit);
  t.toolkit.VerifyDone();
  // A waveform as it was loaded.
  t.toolkit.ExpectMenu(MenuItemId::Open)
      .ExpectPrompt(PromptId::FilePattern, dir / "kept.wav")
      .ExpectPicker(dir / "kept.wav", [](const std::vector<std::string>&, int&, int&) {
        return PickerExit::Okay;  // the first file, as it stands selected
      })
      .ExpectMenu(MenuItemId::Quit);
  RunCommandLoop(*t, t.toolkit);
  EXPECT_EQ(t.waveform().pointCount(), 8);
}

TEST(Quit, DiscardEndsWithoutWriting) {
  UnsavedSession u;
  u.Quit(kDiscard);
  RunCommandLoop(*u.t, u.t.toolkit);
  u.t.toolkit.VerifyDone();
  EXPECT_TRUE(std::filesystem::is_empty(u.dir.Path()));
  EXPECT_EQ(u.t.waveform().pointCount(), 8);
}

// Cancel and Esc go back to the menu with the waveform as it was; the loop
// then runs the next pick, and the next Quit asks again.
TEST(Quit, CancelAndEscGoBackToTheMenu) {
  for (const int answer : {kCancel, kEscape}) {
    UnsavedSession u;
    u.Quit(answer)
        .ExpectMenu(MenuItemId::EmsInfo)
        .ExpectBox(BoxId::NoEmsDriver);
    u.Quit(kDiscard);
    RunCommandLoop(*u.t, u.t.toolkit);
    u.t.toolkit.VerifyDone();
    EXPECT_EQ(u.t.waveform().points(), (std::vector<float>{0, 1, 0, 1, 0, 1, 0, 1})) << answer;
  }
}

TEST(Quit, SaveAsksForTheNameWritesTheFileAndEnds) {
  UnsavedSession u;
  u.Quit(kSave).ExpectPromptKept(kSavePrompt, u.dir / "new.wav");
  RunCommandLoop(*u.t, u.t.toolkit);
  u.t.toolkit.VerifyDone();
  const std::string written = ReadText(u.dir / "new.wav");
  EXPECT_EQ(written.substr(0, 3), "8\r\n");
  EXPECT_EQ(u.t.waveform().fileName, "new.wav");
}

// A save that did not go through keeps the program running, and the next
// Quit asks again; the save had emptied the name while it asked for a path.
TEST(Quit, ASaveThatDidNotGoThroughDoesNotEnd) {
  struct Case {
    const char* what;
    std::function<void(UnsavedSession&)> failSave;
  };
  const std::vector<Case> cases = {
      {"name prompt left with Esc", [](UnsavedSession& u) { u.t.toolkit.ExpectPrompt(kSavePrompt, std::nullopt); }},
      {"write fails",
       [](UnsavedSession& u) {
         u.t.files.writeFailure = "disk full";
         u.t.toolkit.ExpectPromptKept(kSavePrompt, u.dir / "new.wav")
             .ExpectBox(BoxOf(BoxId::FileNotSaved, {u.dir / "new.wav", "disk full"}));
       }},
  };
  for (const Case& c : cases) {
    UnsavedSession u;
    u.Quit(kSave);
    c.failSave(u);
    u.t.toolkit.ExpectMenu(MenuItemId::Quit)
        .ExpectChoice(BoxOf(BoxId::UnsavedChanges, {"The waveform"}), kDiscard);
    RunCommandLoop(*u.t, u.t.toolkit);
    u.t.toolkit.VerifyDone();
    EXPECT_FALSE(std::filesystem::exists(u.dir / "new.wav")) << c.what;
    EXPECT_EQ(u.t.waveform().pointCount(), 8) << c.what;
  }
}

}  // namespace
