// The synth commands on a waveform of their own, with no session: a scripted
// toolkit answers the prompts and forms, and a view records what the
// commands tell the plot and when.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_format.h"
#include "model/edits.h"
#include "model/waveform.h"
#include "model/waveform_view.h"
#include "support/scripted_toolkit.h"
#include "synth/math_form.h"
#include "synth/process_commands.h"
#include "synth/shapes.h"
#include "synth/synth_state.h"
#include "synth/waveform_math.h"

namespace {

// Each call as "N what": N is the number of toolkit interactions logged
// before it, so the calls stand in order with the boxes, forms and meters.
class RecordingView : public WaveformView {
 public:
  explicit RecordingView(const ScriptedToolkit& toolkit) : toolkit_(toolkit) {}
  void DrawFrame() override { Note("frame"); }
  void DrawPoints(int first, int end) override { Note(Format("draw %d..%d", first, end)); }
  void DrawShown() override { Note("draw shown"); }
  void ErasePoints(int first, int end) override { Note(Format("erase %d..%d", first, end)); }
  void EraseTrace() override { Note("erase trace"); }
  void DrawStatus() override { Note("status"); }
  void ShowEmpty() override { Note("empty"); }

  std::vector<std::string> calls;

 private:
  void Note(const std::string& what) { calls.push_back(std::to_string(toolkit_.Log().size()) + " " + what); }
  const ScriptedToolkit& toolkit_;
};

class SynthCommands : public ::testing::Test {
 protected:
  // The points 0, 1, ... 7 V / 2.
  void SetUp() override {
    waveform.SetPoints({0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f}, NominalAmplitude::Measured);
  }
  void TearDown() override { toolkit.VerifyDone(); }

  ScriptedToolkit toolkit;
  RecordingView view{toolkit};
  SynthTools tools{toolkit, view};
  Waveform waveform;
  SynthState synth;
};

TEST_F(SynthCommands, AProcessCommandKeepingTheCountRedrawsTheShownWindow) {
  InvertWaveform(waveform, tools);
  EXPECT_EQ(waveform.points(), (std::vector<float>{3.5f, 3.0f, 2.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f}));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"0 erase trace", "0 erase trace", "0 draw shown"}));
}

TEST_F(SynthCommands, AProcessCommandChangingTheCountDrawsTheFullViewAfterItsPrompt) {
  toolkit.ExpectPrompt(PromptOf(PromptId::RepeatCount, 2037),
                       "2");
  RepeatWaveform(waveform, tools);
  EXPECT_EQ(waveform.pointCount(), 16);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"1 erase trace", "1 erase trace", "1 draw 0..16"}));
}

TEST_F(SynthCommands, RefusedPointsLeaveTheWaveformAndTheTraceAsTheyWere) {
  const std::vector<float> before = waveform.points();
  toolkit.ExpectBox(BoxId::VoltageLimitExceeded);
  EXPECT_FALSE(ReplacePoints(waveform, tools, std::vector<float>(8, 6.0f)));
  EXPECT_EQ(waveform.points(), before);
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(SynthCommands, AShapeKeepsWhatWasEnteredAndDrawsTheFullViewLast) {
  toolkit.ExpectPrompt(PromptId::PointCount, "40")
      .ExpectPrompt(PromptId::PeriodCount, "3")
      .ExpectPrompt(PromptId::Amplitude, "4");
  MakeShape(Shape::Sine, waveform, synth, tools);
  EXPECT_EQ(waveform.pointCount(), 40);
  EXPECT_EQ(synth.periodCount, 3);
  EXPECT_EQ(synth.shapeVpp, 4.0f);
  EXPECT_NEAR(waveform.maxVolts() - waveform.minVolts(), 4.0f, 1e-3f);
  EXPECT_EQ(view.calls, (std::vector<std::string>{std::to_string(toolkit.Log().size()) + " draw 0..40"}));
}

TEST_F(SynthCommands, EscAtAShapePromptPutsThePointsBackAndDrawsNothing) {
  const std::vector<float> before = waveform.points();
  toolkit.ExpectPrompt(PromptId::PointCount, "20")
      .ExpectPrompt(PromptId::DampedPeriodCount,
                    std::nullopt);
  MakeShape(Shape::DampedSine, waveform, synth, tools);
  EXPECT_EQ(waveform.points(), before);
  EXPECT_EQ(synth.dampedPeriods, 0);
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(SynthCommands, TheMathFormOffersTheSelectionItIsGiven) {
  toolkit.ExpectForm(FormId::WaveformMath, [](Form& form) {
    EXPECT_EQ(form.state.Text(MathItemStart), "2");
    EXPECT_EQ(form.state.Text(MathItemLength), "3");
    return static_cast<int>(MathItemCancel);
  });
  RunWaveformMath(waveform, synth, tools, PointRange{2, 3});
  EXPECT_FALSE(synth.mathApplied);
  // The trace goes once the form is closed; the full view is drawn after.
  const std::string closed = std::to_string(toolkit.Log().size());
  EXPECT_EQ(view.calls, (std::vector<std::string>{closed + " erase trace", closed + " draw 0..8"}));
}

}  // namespace
