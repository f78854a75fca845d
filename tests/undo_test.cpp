/*
 * Checks undo and redo from two sides. The Undo tests run menu commands in a whole session with
 * scripted answers, take a snapshot of waveform and window after a command, and expect Undo and
 * Redo to lead back to it; the History test calls RecordChange, StepBack and StepForward directly
 * on a bare waveform and window. A state to be compared later has to be captured before the next
 * command runs, since the session has a single waveform that the commands change in place.
 */
#include "model/history.h"
#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "support/file_fixture.h"
#include "synth/math_form.h"

namespace {

// Changes one point through ChangePoints and keeps the nominal amplitude, so a case built on it
// does not also set a new amplitude. The index must lie below the point count, because the span's
// [] does not check it.
void SetPoint(Waveform& waveform, int index, float volts) {
  waveform.ChangePoints([=](std::span<float> points) { points[static_cast<std::size_t>(index)] = volts; },
                        NominalAmplitude::Kept);
}

// These prompts hold no number and can be built once for all tests. SegmentStart and SegmentLength
// name a limit that depends on the waveform, so they are built where they are used.
const Prompt kCountPrompt = PromptOf(PromptId::PointCount);
const Prompt kPeriodsPrompt = PromptOf(PromptId::PeriodCount);
const Prompt kAmplitudePrompt = PromptOf(PromptId::Amplitude);
const Prompt kLevelPrompt = PromptOf(PromptId::SegmentLevel);
const Prompt kRatePrompt = PromptOf(PromptId::SampleRate);
const Prompt kPatternPrompt = PromptOf(PromptId::FilePattern);

// Queues the answers for a sine of 100 points, 2 periods and 4 V, in the order the prompts come.
// Later checks rest on the 100: the point count after undoing Clear and the limits 99 and 70 of
// the DC segment.
void Sine(ScriptedToolkit& toolkit) {
  toolkit.ExpectPrompt(kCountPrompt, "100").ExpectPrompt(kPeriodsPrompt, "2").ExpectPrompt(kAmplitudePrompt, "4");
}

// A state as the user has it: the data and window in record, the picture in pixels. Both are kept
// because a step could restore the data and still leave the old trace on the screen.
struct Shown {
  WaveformSnapshot record;
  std::vector<std::uint8_t> pixels;
};

Shown Now(TestSession& t) { return {TakeSnapshot(t.waveform(), t->window), t.canvas.Pixels()}; }

void ExpectShown(TestSession& t, const Shown& want, const std::string& what) {
  EXPECT_EQ(TakeSnapshot(t.waveform(), t->window), want.record) << what;
  // An empty waveform, as at the start or after Clear, must have no trace marked as drawn; one
  // with points must have it.
  EXPECT_EQ(t->window.traceDrawn, t.waveform().pointCount() != 0 ? 1 : 0) << what;
  // The old trace is gone and the restored one drawn: the screen is the one
  // the command left.
  EXPECT_TRUE(t.canvas.Pixels() == want.pixels) << what;
}

TEST(Undo, StepsBackAndForthThroughDifferentCommands) {
  TempDir dir;
  FileSession t;
  t.files.currentDirectory = dir.Path();
  // The first four numbers are the point count 8, the sampling frequency, the trigger source and
  // its rate; the eight points follow.
  WriteText(dir / "loaded.wav", "8\n2000.0\n2\n50.0\n0.5\n-0.5\n1\n-1\n2\n-2\n0.25\n0\n");
  StartUp(*t);
  // The state before any command comes first, so states[k] is what the k-th command left.
  std::vector<Shown> states{Now(t)};
  const std::vector<std::pair<std::string, std::function<void()>>> commands = {
      {"sine", [&] { Pick(t, MenuItemId::Sine, Sine); }},
      {"zoom in", [&] { Pick(t, MenuItemId::ZoomIn); }},
      {"dc segment", [&] {
         Pick(t, MenuItemId::SetDc, [](ScriptedToolkit& k) {
           // The limits follow from the sine's 100 points: the last start is 99, and from point 30
           // on at most 100 - 30 = 70 points are left.
           k.ExpectPrompt(PromptOf(PromptId::SegmentStart, 99), "30")
               .ExpectPrompt(PromptOf(PromptId::SegmentLength, 70), "10")
               .ExpectPrompt(kLevelPrompt, "1.5");
         });
       }},
      {"mirror", [&] { Pick(t, MenuItemId::Mirror); }},
      {"math", [&] {
         Pick(t, MenuItemId::Math, [](ScriptedToolkit& k) {
           // Fills the form to add the constant 0.5 to 20 points from point 0, then leaves it with
           // Okay.
           k.ExpectForm(FormId::WaveformMath, [](Form& form) {
             ChooseOption(form, MathItemAdd);
             ChooseOption(form, MathItemConstant);
             form.state.SetText(MathItemAmplitude, "0.5");
             form.state.SetText(MathItemStart, "0");
             form.state.SetText(MathItemLength, "20");
             return static_cast<int>(MathItemOkay);
           });
         });
       }},
      {"sampling frequency", [&] { Pick(t, MenuItemId::SampleRate, [](ScriptedToolkit& k) { k.ExpectPrompt(kRatePrompt, "2500"); }); }},
      {"clear", [&] { Pick(t, MenuItemId::Clear); }},
      {"load", [&] {
         Pick(t, MenuItemId::Open, [&](ScriptedToolkit& k) {
           k.ExpectPromptKept(kPatternPrompt, dir / "*.wav")
               .ExpectPicker(dir / "*.wav", [](const std::vector<std::string>&, int&, int&) {
                 return PickerExit::Okay;  // the first file, as it stands selected
               });
         });
       }},
  };
  for (const auto& [name, run] : commands) {
    run();
    states.push_back(Now(t));
  }
  ASSERT_EQ(t.waveform().pointCount(), 8);
  EXPECT_EQ(t.waveform().fileName, "loaded.wav");
  // Eight commands ran and the zoom takes no step, so seven steps are expected.
  EXPECT_EQ(t->shell.history.undo.size(), commands.size() - 1);
  // The zoom changed only the window: no step of its own, so the sine's
  // undo starts from the zoomed record.
  states.erase(states.begin() + 1);
  // Nine states less the erased one leave eight, with seven steps between them.
  const int steps = static_cast<int>(states.size()) - 1;

  // The first Undo takes back the load and must show states[6], the cleared waveform; the last one
  // reaches states[0], the empty start.
  for (int k = steps - 1; k >= 0; --k) {
    Pick(t, MenuItemId::Undo);
    ExpectShown(t, states[k], "undo to state " + std::to_string(k));
  }
  EXPECT_FALSE(ChoosableOnBar(*t, MenuItemId::Undo));
  for (int k = 1; k <= steps; ++k) {
    Pick(t, MenuItemId::Redo);
    ExpectShown(t, states[k], "redo to state " + std::to_string(k));
  }
  EXPECT_FALSE(ChoosableOnBar(*t, MenuItemId::Redo));
}

TEST(Undo, ANewCommandClearsRedoAndTheItemsFollowTheLists) {
  TestSession t;
  StartUp(*t);
  // No command has been picked yet, so the menu states are brought up to date by hand before they
  // are read.
  UpdateMenuStates(*t);
  EXPECT_FALSE(EntryEnabledOnBar(*t, EditMenu));
  EXPECT_EQ(t->shell.menuBar.entries[EditMenu].items[PositionOf(MenuItemId::Undo).item].text, " Undo ");
  EXPECT_EQ(t->shell.menuBar.entries[EditMenu].items[PositionOf(MenuItemId::Redo).item].text, " Redo ");

  Pick(t, MenuItemId::Sine, Sine);
  EXPECT_TRUE(ChoosableOnBar(*t, MenuItemId::Undo));
  EXPECT_FALSE(ChoosableOnBar(*t, MenuItemId::Redo));

  // Emptied by Clear, the waveform can still come back: Edit stays open
  // with only Undo and Redo.
  Pick(t, MenuItemId::Clear);
  EXPECT_TRUE(ChoosableOnBar(*t, MenuItemId::Undo));
  for (MenuItemId id : {MenuItemId::Clear, MenuItemId::SetDc, MenuItemId::Redraw, MenuItemId::Mirror,
                        MenuItemId::Amplitude}) {
    EXPECT_FALSE(ChoosableOnBar(*t, id)) << Row(id).text;
  }
  EXPECT_FALSE(EntryEnabledOnBar(*t, ZoomMenu));

  Pick(t, MenuItemId::Undo);
  EXPECT_EQ(t.waveform().pointCount(), 100);
  EXPECT_TRUE(ChoosableOnBar(*t, MenuItemId::Clear));
  EXPECT_TRUE(ChoosableOnBar(*t, MenuItemId::Redo));
  // The first Undo took back Clear, this one takes back the sine. Both steps now wait in the redo
  // list.
  Pick(t, MenuItemId::Undo);  // back to the empty start
  EXPECT_EQ(t.waveform().pointCount(), 0);
  EXPECT_TRUE(ChoosableOnBar(*t, MenuItemId::Redo));
  EXPECT_FALSE(ChoosableOnBar(*t, MenuItemId::Undo));

  Pick(t, MenuItemId::Redo);
  Pick(t, MenuItemId::Mirror);  // mirror: a new step ends the redo list
  EXPECT_FALSE(ChoosableOnBar(*t, MenuItemId::Redo));
  EXPECT_EQ(t->shell.history.redo.size(), 0u);
  // Redo brought the sine back, leaving Clear to be redone; Mirror then dropped that. The two
  // steps are the sine and the mirror.
  EXPECT_EQ(t->shell.history.undo.size(), 2u);

  Pick(t, MenuItemId::New, [](ScriptedToolkit& k) {
    k.ExpectConfirm(BoxId::DiscardEdits, 0);
  });
  // The answer 0 lets New go ahead and empty the waveform. New is itself a step, so the discarded
  // waveform can be brought back.
  EXPECT_EQ(t.waveform().pointCount(), 0);
  EXPECT_EQ(t.waveform().fileName, "new.wav      ");
  EXPECT_TRUE(ChoosableOnBar(*t, MenuItemId::Undo));
}

TEST(Undo, CommandsThatChangeNothingTakeNoStep) {
  TestSession t;
  StartUp(*t);
  Pick(t, MenuItemId::Sine, Sine);
  const WaveformSnapshot sine = TakeSnapshot(t.waveform(), t->window);
  // nullopt stands for a prompt left without a value, so the command ends before it changes
  // anything.
  Pick(t, MenuItemId::Amplitude, [](ScriptedToolkit& k) { k.ExpectPrompt(kAmplitudePrompt, std::nullopt); });
  Pick(t, MenuItemId::SampleRate, [](ScriptedToolkit& k) { k.ExpectPrompt(kRatePrompt, std::nullopt); });
  Pick(t, MenuItemId::ZoomIn);
  Pick(t, MenuItemId::Redraw);  // redraw: the view only
  // The one step is the sine's: two cancelled prompts, a zoom and a redraw have added nothing.
  EXPECT_EQ(t->shell.history.undo.size(), 1u);

  Pick(t, MenuItemId::SampleRate, [](ScriptedToolkit& k) { k.ExpectPrompt(kRatePrompt, "1000"); });
  EXPECT_EQ(t.waveform().sampleRate, 1000.0f);
  Pick(t, MenuItemId::Undo);
  EXPECT_EQ(TakeSnapshot(t.waveform(), t->window), sine);
}

TEST(History, EveryContentFieldIsAStepAndTheViewIsNot) {
  struct Case {
    const char* name;
    // Gets the waveform and the window, so that one table can hold changes of content and changes
    // of view.
    std::function<void(Waveform&, ViewWindow&)> change;
    bool step;
  };
  const std::vector<Case> cases = {
      {"a point, no longer DC", [](Waveform& w, ViewWindow&) { SetPoint(w, 3, 0.5f); }, true},
      {"one point more", [](Waveform& w, ViewWindow&) { w.Resize(21); }, true},
      {"a lower minimum", [](Waveform& w, ViewWindow&) { SetPoint(w, 0, -2.0f); }, true},
      {"a higher maximum", [](Waveform& w, ViewWindow&) { SetPoint(w, 0, 2.0f); }, true},
      {"amplitudeVpp", [](Waveform& w, ViewWindow&) { w.SetAmplitude(1.0f); }, true},
      {"another DC level",
       [](Waveform& w, ViewWindow&) { w.SetPoints(std::vector<float>(20, 0.5f), NominalAmplitude::Kept); }, true},
      {"offsetVolts", [](Waveform& w, ViewWindow&) { w.offsetVolts = 0.25f; }, true},
      {"sampleRate", [](Waveform& w, ViewWindow&) { w.sampleRate = 1000.0f; }, true},
      {"triggerSource", [](Waveform& w, ViewWindow&) { w.triggerSource = TriggerKeypad; }, true},
      {"triggerRate", [](Waveform& w, ViewWindow&) { w.triggerRate = 2.0; }, true},
      {"fileName", [](Waveform& w, ViewWindow&) { w.fileName = "b.wav"; }, true},
      {"unipolarScaling", [](Waveform& w, ViewWindow&) { w.unipolarScaling = true; }, true},
      {"window", [](Waveform&, ViewWindow& v) { v.first = 2; v.end = 12; }, false},
      {"traceDrawn", [](Waveform&, ViewWindow& v) { v.traceDrawn = false; }, false},
  };
  Waveform start;
  // Twenty points at 0 V are the common start. Against it 0.5 V at one point ends the DC, and -2 V
  // or 2 V moves the minimum or maximum.
  start.SetPoints(std::vector<float>(20, 0.0f), NominalAmplitude::Kept);
  ViewWindow startWindow;
  startWindow.end = 20;
  startWindow.traceDrawn = true;
  for (const Case& c : cases) {
    // Each case works on fresh copies and an empty history, so no change carries over into the
    // next.
    Waveform waveform = start;
    ViewWindow window = startWindow;
    History history;
    c.change(waveform, window);
    // Copied before StepBack overwrites the waveform, to have something to compare StepForward's
    // result with.
    const Waveform changed = waveform;
    const ViewWindow changedWindow = window;
    // The snapshot is the state before the change, the waveform the one after it; a step is
    // recorded when their content differs.
    RecordChange(history, TakeSnapshot(start, startWindow), waveform);
    ASSERT_EQ(CanUndo(history), c.step) << c.name;
    // A change of view leaves nothing to step back to, so the case ends here.
    if (!c.step) continue;
    ASSERT_TRUE(StepBack(history, waveform, window)) << c.name;
    EXPECT_TRUE(TakeSnapshot(waveform, window) == TakeSnapshot(start, startWindow)) << c.name;
    ASSERT_TRUE(StepForward(history, waveform, window)) << c.name;
    EXPECT_TRUE(TakeSnapshot(waveform, window) == TakeSnapshot(changed, changedWindow)) << c.name;
  }
}

TEST(Undo, KeepsAtLeastSixtyFourStepsWithinItsBudget) {
  // The small waveform runs into the limit on steps, the largest one puts the byte budget to the
  // test.
  for (const int count : {100, static_cast<int>(MaxPoints)}) {
    TestSession t;
    std::vector<float> points(static_cast<size_t>(count));
    // The levels run from -3 to 3 V over and over, which makes the 6 V passed below. The test
    // needs a mirrored waveform to differ from the one before, or no step would be taken.
    for (int i = 0; i < count; ++i) points[static_cast<size_t>(i)] = static_cast<float>(i % 7) - 3.0f;
    InstallWaveform(*t, points, 6.0f);
    const WaveformSnapshot start = TakeSnapshot(t.waveform(), t->window);
    for (int i = 0; i < 150; ++i) DispatchCommand(*t, MenuItemId::Mirror);  // mirror
    const History& history = t->shell.history;
    const std::size_t kept = history.undo.size();
    EXPECT_GE(kept, 64u) << count;
    EXPECT_LE(kept, MaxHistorySteps) << count;
    if (count == 100) {
      // At 100 points the budget leaves room for the full number of steps, so the exact limit is
      // expected; for the largest waveform just the range above is.
      EXPECT_EQ(kept, MaxHistorySteps);
    }
    EXPECT_LE(history.bytes, HistoryByteBudget) << count;
    std::size_t undone = 0;
    // history refers to the session's own lists, so the condition sees each Undo and the loop ends
    // when the list is empty.
    while (CanUndo(history)) {
      DispatchCommand(*t, MenuItemId::Undo);
      ++undone;
    }
    EXPECT_EQ(undone, kept);
    EXPECT_EQ(history.redo.size(), kept);
    // 150 mirrors less the ones undone.
    EXPECT_EQ(TakeSnapshot(t.waveform(), t->window) == start, (150 - undone) % 2 == 0) << count;
  }
}

}  // namespace
