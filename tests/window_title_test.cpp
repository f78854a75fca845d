/*
 * Drives one session through a fixed sequence of menu commands and compares the window title after
 * each. Every step scripts its menu choice, its dialogue answers and a quit, then runs the command
 * loop until it returns. The session, its undo history and the saved file carry over from step to
 * step, so the order of the steps matters.
 */
#include "app/window_title.h"
#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "support/file_fixture.h"

// The window title names the file and marks changes not yet saved.

namespace {

const Prompt kCountPrompt = PromptOf(PromptId::PointCount);
const Prompt kPeriodsPrompt = PromptOf(PromptId::PeriodCount);
const Prompt kAmplitudePrompt = PromptOf(PromptId::Amplitude);
const Prompt kSavePrompt = PromptOf(PromptId::SavePath);
const Prompt kPatternPrompt = PromptOf(PromptId::FilePattern);

TEST(WindowTitle, NamesTheFileAndMarksUnsavedChangesUntilTheyAreSavedOrUndone) {
  TempDir dir;
  FileSession t;
  t.files.currentDirectory = dir.Path();
  // Four header lines, then as many points as the first line says: 8.
  WriteText(dir / "loaded.wav", "8\n2000.0\n2\n50.0\n0.5\n-0.5\n1\n-1\n2\n-2\n0.25\n0\n");
  StartUp(*t);
  struct Step {
    const char* what;
    MenuItemId command;
    // Both functions may be empty; the loop below tests for that, since calling an empty
    // std::function throws.
    std::function<void(ScriptedToolkit&)> interactions;
    std::function<void()> before;
    const char* title;
  };
  const auto save = [&](ScriptedToolkit& k) { k.ExpectPrompt(kSavePrompt, dir / "sine.wav"); };
  const std::vector<Step> steps{
      {"sine", MenuItemId::Sine,
       [](ScriptedToolkit& k) {
         k.ExpectPrompt(kCountPrompt, "100").ExpectPrompt(kPeriodsPrompt, "2").ExpectPrompt(kAmplitudePrompt, "4");
       },
       {}, "ZEP - new.wav *"},
      {"save", MenuItemId::Save, save, {}, "ZEP - sine.wav"},
      {"mirror", MenuItemId::Mirror, {}, {}, "ZEP - sine.wav *"},
      {"undo", MenuItemId::Undo, {}, {}, "ZEP - sine.wav"},
      {"redo", MenuItemId::Redo, {}, {}, "ZEP - sine.wav *"},
      {"failed save", MenuItemId::Save,
       [&](ScriptedToolkit& k) {
         // The save step already wrote sine.wav, so this save meets the overwrite question before
         // the write fails. The title keeps its name and the mark left by the redo.
         k.ExpectPromptKept(kSavePrompt, dir / "sine.wav")
             .ExpectConfirm(BoxId::OverwriteFile, 0)
             .ExpectBox(BoxOf(BoxId::FileNotSaved, {dir / "sine.wav", "disk full"}));
       },
       [&] { t.files.writeFailure = "disk full"; }, "ZEP - sine.wav *"},
      {"open", MenuItemId::Open,
       [&](ScriptedToolkit& k) {
         k.ExpectPrompt(kPatternPrompt, dir / "loaded.wav")
             .ExpectPicker(dir / "loaded.wav", [](const std::vector<std::string>&, int&, int&) {
               return PickerExit::Okay;  // the first file, as it stands selected
             });
       },
       [&] { t.files.writeFailure.clear(); }, "ZEP - loaded.wav"},
      {"clear", MenuItemId::Clear, {}, {}, "ZEP - new.wav"},
  };
  EXPECT_EQ(WindowTitle(*t), "ZEP - new.wav");
  for (const Step& step : steps) {
    if (step.before) step.before();
    t.toolkit.ExpectMenu(step.command);
    if (step.interactions) step.interactions(t.toolkit);
    // The quit comes last in the script: it ends the loop, so the title can be read between
    // commands.
    t.toolkit.ExpectQuitDiscarding();
    RunCommandLoop(*t, t.toolkit);
    t.toolkit.VerifyDone();
    EXPECT_EQ(WindowTitle(*t), step.title) << step.what;
  }
}

}  // namespace
