#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line_toolkit.h"
#include "core/text_catalogue.h"
#include "link/trigger_form.h"
#include "synth/formula_form.h"
#include "synth/math_form.h"

// The toolkit that answers the editor's questions from the command line.

namespace {

struct Answering {
  std::vector<std::string> refusals;
  std::string report;
  std::string progress;
  CommandLineToolkit toolkit{[this](const std::string& text) { refusals.push_back(text); },
                             [this](const std::string& text) { report += text; },
                             [this](const std::string& text) { progress += text; }};
};

TEST(CommandLineToolkit, PromptsTakeTheirAnswersInOrderAndNothingElse) {
  Answering a;
  a.toolkit.Answer(PromptAnswer{PromptId::PointCount, "100", "--points 100"});
  std::string buffer = "old";
  EXPECT_TRUE(a.toolkit.PromptText(PromptId::PointCount, -1, -1, CatalogueText(PromptId::PointCount), buffer, 8));
  EXPECT_EQ(buffer, "100");
  EXPECT_TRUE(a.toolkit.AllAnswered());
  EXPECT_FALSE(a.toolkit.PromptText(PromptId::SampleRate, -1, -1, "Enter the sample frequency in Hertz.\n Min= 0.001Hz.", buffer, 8));
  a.toolkit.Answer(PromptAnswer{PromptId::PeriodCount, "2", "--periods 2"});
  EXPECT_FALSE(a.toolkit.PromptText(PromptId::SegmentLevel, -1, -1, "Enter the DC value", buffer, 8));
  EXPECT_EQ(a.refusals,
            (std::vector<std::string>{
                "--points 100: no answer for the question \"Enter the sample frequency in Hertz. Min= 0.001Hz.\"",
                "--points 100: no answer for the question \"Enter the DC value\""}));
}

// Whether a box tells of success or failure is the command's result to
// say: a held box is kept with the option it followed, whatever its title.
TEST(CommandLineToolkit, BoxesAreRefusalsUnlessHeldForTheCommandsResult) {
  Answering a;
  ShowBox(a.toolkit, BoxOf(BoxId::ModelFound, {"FG817"}));
  a.toolkit.Answer(PromptAnswer{PromptId::PointCount, "100", "--points 100"});
  std::string buffer;
  EXPECT_TRUE(a.toolkit.PromptText(PromptId::PointCount, -1, -1, CatalogueText(PromptId::PointCount), buffer, 8));
  a.toolkit.HoldBoxes();
  ShowBox(a.toolkit, BoxOf(BoxId::NiDeviceFound, {"FG81X"}));
  ShowBox(a.toolkit, BoxOf(BoxId::SyncError, {"0"}));
  const std::vector<HeldBox> held = a.toolkit.TakeHeldBoxes();
  ShowBox(a.toolkit, BoxId::CecCardFound);
  EXPECT_EQ(a.refusals, (std::vector<std::string>{"KVL FG Model Query: FG817 Found",
                                                  "--points 100: Note: CEC GPIB card found!."}));
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].Sourced(), "--points 100: Note: National card and device FG81X found");
  EXPECT_EQ(held[1].message, "RS232 Sync Error: Try again 0");
  EXPECT_EQ(a.report, "");
}

// Replies of the generator reach standard error inside boxes; a control byte
// in them must not reach the terminal as it is.
TEST(CommandLineToolkit, ControlBytesInBoxesAreEscaped) {
  struct Case {
    const char* title;
    std::string text;
    const char* shown;
  };
  const Case cases[] = {
      {"Incorrect I.D. from Generator!", "\x1b[2J\x1b]0;owned\x07" "FG81X\r\n",
       "Incorrect I.D. from Generator! \\x1b[2J\\x1b]0;owned\\x07FG81X\\r"},
      {"RS232 Sync Error: Try again", std::string("1\0\x7f\b", 4), "RS232 Sync Error: Try again 1\\x00\\x7f\\x08"},
      {"Error:", "two\nlines\twith a tab", "Error: two lines\\twith a tab"},
      {"Error:", "caf\xc3\xa9 stays", "Error: caf\xc3\xa9 stays"},
  };
  Answering a;
  for (const Case& c : cases) a.toolkit.ShowMessageBox(BoxId::Unnamed, -1, -1, c.title, c.text);
  ASSERT_EQ(a.refusals.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(a.refusals[i], cases[i].shown);
}

TEST(CommandLineToolkit, FormsAreFilledByFieldIdAndLeftByTheirButton) {
  Answering a;
  Form math = MakeMathForm();
  a.toolkit.Answer(FormAnswer{FormId::WaveformMath,
                              {{MathItemMultiply, true}, {MathItemExp, true}, {MathItemMirror, true}},
                              {{MathItemAmplitude, "2.5"}, {MathItemStart, "10"}},
                              0,
                              MathItemOkay,
                              "--math"});
  EXPECT_EQ(a.toolkit.RunForm(math, 0), MathItemOkay);
  EXPECT_EQ(OptionOn(math, MathOperatorGroup), MathItemMultiply);
  EXPECT_EQ(OptionOn(math, MathOperandGroup), MathItemExp);
  EXPECT_TRUE(math.state.On(MathItemMirror));
  EXPECT_EQ(math.state.Text(MathItemAmplitude), "2.5");
  EXPECT_EQ(math.state.Text(MathItemStart), "10");

  // No source at all: every choice of the group that may have none is off.
  Form trigger = MakeTriggerSourceForm();
  FormAnswer none{FormId::TriggerSource, {}, {{TriggerRateField, "123456789"}}, 0, TriggerOkayField, "none"};
  for (const FormField& field : trigger.description.fields) {
    if (field.kind == FieldKind::Option) none.switches.emplace_back(field.id, false);
  }
  a.toolkit.Answer(none);
  EXPECT_EQ(a.toolkit.RunForm(trigger, 0), -1);
  EXPECT_EQ(OptionOn(trigger, 0), -1);
  EXPECT_EQ(
      a.refusals,
      (std::vector<std::string>{"none: Rate in Hz: 1mHz to 10kHz.: at most 8 characters fit the editor's field"}));
  EXPECT_EQ(a.toolkit.RunForm(trigger, 0), -1);
  EXPECT_EQ(a.refusals.back(), "none: no answer for the form \"FG81X Trigger Source\"");
  // An answer for another form is no answer for this one.
  a.toolkit.Answer(FormAnswer{FormId::Formula, {}, {}, 0, FormulaItemOkay, "--formula"});
  EXPECT_EQ(a.toolkit.RunForm(trigger, 0), -1);
  EXPECT_EQ(a.refusals.back(), "none: no answer for the form \"FG81X Trigger Source\"");
  Form formula = MakeFormulaForm();
  EXPECT_NE(a.toolkit.RunForm(formula, 0), -1);
  // The rate entry is no exit button.
  a.toolkit.Answer(FormAnswer{FormId::TriggerSource, {{TriggerInternalField, true}}, {}, 0, TriggerRateField, "internal"});
  EXPECT_EQ(a.toolkit.RunForm(trigger, 0), -1);
  EXPECT_EQ(a.refusals.back(), "internal: the form \"FG81X Trigger Source\" has no field 6 of that kind");
}

TEST(CommandLineToolkit, TheProgressBarSharesALineWithItsWaitBox) {
  Answering a;
  OpenWait(a.toolkit, WaitId::ScanningDirectory);
  a.toolkit.CloseWaitBox();
  EXPECT_EQ(a.progress, "");
  OpenWait(a.toolkit, WaitId::SendingData);
  a.toolkit.UpdateWaitBox(50);
  a.toolkit.UpdateWaitBox(50);
  a.toolkit.UpdateWaitBox(100);
  a.toolkit.CloseWaitBox();
  const std::string line = std::string("\rzep-cli: ") + WaitText(WaitId::SendingData) + " [";
  EXPECT_EQ(a.progress,
            line + std::string(20, '#') + std::string(20, ' ') + "] 50%" + line + std::string(40, '#') + "] 100%\n");
}

}  // namespace
