/*
 * Runs the zep-cli program with lists of arguments and checks its exit code, both output streams
 * and the files it leaves. Where a whole waveform is at stake, the expected text comes from an
 * editor session inside the test: its answers are queued, a menu command is dispatched, and the
 * result is saved to a second file for comparison. An answer therefore has to be queued before the
 * command that asks for it. The cases expect exit code 0 for a result, 1 for a refused value or
 * file, and 2 for arguments that cannot be used.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/command_loop.h"
#include "core/text_catalogue.h"
#include "app/file_rows.h"
#include "app/menu_table.h"
#include "cli_program.h"
#include "files/waveform_file.h"
#include "support/file_fixture.h"
#include "support/test_session.h"

// zep-cli make and edit give the very file the editor saves for the same
// answers, and refuse what the editor refuses with its own words.

namespace {

// Prompts that quote no changing number are built once here; those that name a transition or a
// limit, such as LaterTransition with 2, are built where they are used.
const Prompt kCount = PromptOf(PromptId::PointCount);
const Prompt kPeriods = PromptOf(PromptId::PeriodCount);
// The damped sine asks for its periods and its b through prompts of its own, so its case cannot
// use kPeriods or kExpB.
const Prompt kDampedPeriods = PromptOf(PromptId::DampedPeriodCount);
const Prompt kAmplitude = PromptOf(PromptId::Amplitude);
const Prompt kExpB = PromptOf(PromptId::ExponentB);
const Prompt kDampedB = PromptOf(PromptId::DampedSineB);
const Prompt kTransitions = PromptOf(PromptId::TransitionCount);
const Prompt kFirstTransition = PromptOf(PromptId::FirstTransition);
const Prompt kSavePrompt = PromptOf(PromptId::SavePath);

using Prompts = std::vector<std::pair<Prompt, std::string>>;

// The editor's file for a command answered with these prompts.
std::string EditorFile(const TempDir& dir, MenuItemId id, const Prompts& prompts) {
  TestSession s;
  for (const auto& [prompt, answer] : prompts) s.toolkit.ExpectPrompt(prompt, answer);
  DispatchCommand(*s, id);
  // The save prompt is queued after the generator's answers because saving is a separate step that
  // follows the command. The name differs from cli.wav, so both files can share one directory.
  s.toolkit.ExpectPrompt(kSavePrompt, dir / "editor.wav");
  // The count is read from the waveform the command has just made, so this cannot move above the
  // dispatch.
  SaveWaveformFile(*s, s->waveform.pointCount());
  s.toolkit.VerifyDone();
  return ReadText(dir / "editor.wav");
}

TEST(CliMake, EveryShapeGivesTheEditorsFile) {
  struct Case {
    std::vector<std::string> arguments;
    MenuItemId generator;
    Prompts prompts;
  };
  // Both sides get the same text for a value, so the reading of forms such as ".01" is compared
  // too. A pulse has no switch for the number of transitions, but the editor asks for it:
  // "10,40,41,90" becomes the answer 4 followed by four locations.
  const std::vector<Case> cases{
      {{"sine", "--points", "1000", "--periods", "3", "--vpp", "2.5"},
       MenuItemId::Sine,
       {{kCount, "1000"}, {kPeriods, "3"}, {kAmplitude, "2.5"}}},
      {{"square", "--points", "99", "--periods", "4", "--vpp", "10"},
       MenuItemId::Square,
       {{kCount, "99"}, {kPeriods, "4"}, {kAmplitude, "10"}}},
      {{"saw", "--points", "16300", "--periods", "7", "--vpp", ".01"},
       MenuItemId::Saw,
       {{kCount, "16300"}, {kPeriods, "7"}, {kAmplitude, ".01"}}},
      {{"triangle", "--points", "501", "--periods", "5", "--vpp", "3"},
       MenuItemId::Triangle,
       {{kCount, "501"}, {kPeriods, "5"}, {kAmplitude, "3"}}},
      {{"exponential", "--points", "200", "--vpp", "4", "--b", "-3.5"},
       MenuItemId::Exponential,
       {{kCount, "200"}, {kAmplitude, "4"}, {kExpB, "-3.5"}}},
      {{"damped-sine", "--points", "800", "--periods", "6", "--vpp", "8", "--b", "-4"},
       MenuItemId::DampedSine,
       {{kCount, "800"}, {kDampedPeriods, "6"}, {kAmplitude, "8"}, {kDampedB, "-4"}}},
      {{"pulse", "--points", "100", "--vpp", "5", "--transitions", "10,40,41,90"},
       MenuItemId::Pulse,
       {{kCount, "100"},
        {kAmplitude, "5"},
        {kTransitions, "4"},
        {kFirstTransition, "10"},
        {PromptOf(PromptId::LaterTransition, 2), "40"},
        {PromptOf(PromptId::LaterTransition, 3), "41"},
        {PromptOf(PromptId::LaterTransition, 4), "90"}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    std::vector<std::string> arguments{"make"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.insert(arguments.end(), {"-o", dir / "cli.wav"});
    const ProgramResult result = RunZepCli(arguments);
    ASSERT_EQ(result.exitCode, 0) << c.arguments[0] << ": " << result.err;
    EXPECT_EQ(result.err, "");
    const std::string expected = EditorFile(dir, c.generator, c.prompts);
    // Two empty texts would compare equal, so the editor's file must have content before the
    // comparison below can prove anything.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadText(dir / "cli.wav"), expected) << c.arguments[0];
  }
}

TEST(CliMake, WritesToStandardOutputWithoutOutputFile) {
  TempDir dir;
  const ProgramResult result = RunZepCli({"make", "sine", "--points", "64", "--periods", "2", "--vpp", "1"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Without -o the waveform itself is the standard output, so it has to match the saved file byte
  // for byte, line ends included.
  EXPECT_EQ(result.out, EditorFile(dir, MenuItemId::Sine, {{kCount, "64"}, {kPeriods, "2"}, {kAmplitude, "1"}}));
}

TEST(CliMake, RefusalsCarryTheEditorsTextAndWriteNothing) {
  struct Case {
    std::vector<std::string> arguments;
    // The whole of standard error: the program's name, the switch with its value as typed, then
    // the reason and a newline.
    std::string message;
  };
  // The two pulse lists fail differently: "50,20" steps backwards and gets the location error,
  // while a lone "50" gets the range note. In the field cases, "0.0123456789" has 12 characters
  // against a limit of 8, and "1.23456" has 7 against 5.
  const std::vector<Case> cases{
      {{"sine", "--points", "7", "--periods", "1", "--vpp", "1"},
       "zep-cli: --points 7: Note: Values outside permited range. Please try again\n"},
      {{"sine", "--points", "100", "--periods", "26", "--vpp", "1"},
       "zep-cli: --periods 26: Note: Values outside permited range. Please try again\n"},
      {{"square", "--points", "100", "--periods", "2", "--vpp", "10.5"},
       "zep-cli: --vpp 10.5: Note: Value outside permited range. Please try again\n"},
      {{"saw", "--points", "1e3", "--periods", "2", "--vpp", "1"},
       "zep-cli: --points 1e3: Note: Integer values only!\n"},
      {{"pulse", "--points", "100", "--vpp", "1", "--transitions", "50,20"},
       "zep-cli: --transitions 50,20: Error: Invalid transition point location!\n"},
      {{"pulse", "--points", "100", "--vpp", "1", "--transitions", "50"},
       "zep-cli: --transitions 50: Note: Values outside permited range. Please try again\n"},
      // The Formula form's other values are refused under their own switches.
      {{"formula", "--points", "100", "--expr", "sin(x)", "--vpp", "20"},
       "zep-cli: --vpp 20: Note: Value outside permited range. Please try again\n"},
      {{"formula", "--points", "5", "--expr", "sin(x)"},
       "zep-cli: --points 5: Note: Values outside permited range. Please try again\n"},
      // Texts the editor's fields could not have taken.
      {{"sine", "--points", "100", "--periods", "2", "--vpp", "0.0123456789"},
       "zep-cli: --vpp 0.0123456789: at most 8 characters fit the editor's field\n"},
      {{"sine", "--points", "100", "--periods", "2", "--vpp", "1", "--math", "add:sine:1.23456"},
       "zep-cli: --math add:sine:1.23456: Amplitude: at most 5 characters fit the editor's field\n"},
  };
  for (const Case& c : cases) {
    // A fresh directory for each case means that an out.wav found below can only come from this
    // run.
    TempDir dir;
    std::vector<std::string> arguments{"make"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.insert(arguments.end(), {"-o", dir / "out.wav"});
    const ProgramResult result = RunZepCli(arguments);
    EXPECT_EQ(result.exitCode, 1) << c.message;
    EXPECT_EQ(result.err, c.message);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav"));
  }
}

// Every location of a long pulse train is one answer of its own: the
// program's memory grows with the count, not with its square, so the
// longest train is made within 256 MB of address space.
TEST(CliMake, ALongPulseTrainNeedsLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit allows";
#endif
  std::string locations;
  // With 16300 points the last index is 16299, so this gives every location from 1 up to the last
  // point.
  for (int location = 1; location <= 16299; ++location) locations += std::to_string(location) + ",";
  // Drops the comma after the last number, which would otherwise leave an empty item at the end of
  // the list.
  locations.pop_back();
  TempDir dir;
  // prlimit sets the limit and then runs zep-cli under it; 268435456 is 256 * 1024 * 1024. The
  // list is 86,687 characters long, so keeping one copy of it for each of the 16,299 locations
  // would take about 1.4 GB and fail here.
  const ProgramResult made = RunProgram("/usr/bin/prlimit", {"--as=268435456", ZepCli, "make", "pulse", "--points",
                                                             "16300", "--vpp", "2", "--transitions", locations, "-o",
                                                             dir / "train.wav"});
  // Only the start of the error text is shown, since a refusal repeats the whole list of
  // locations.
  ASSERT_EQ(made.exitCode, 0) << made.err.substr(0, 200);
  // Points 0 and 1 are low, and from there on the level changes at every
  // point; the last location, 16299, is never reached.
  const std::string file = ReadText(dir / "train.wav");
  // Four header lines, then points 0 to 3. A peak-to-peak value of 2 gives levels of -1 and 1, and
  // the positive one is printed with a leading space.
  const std::string start = "16300\r\n40000000.0000\r\n0\r\n1000.0000\r\n-1.0000\r\n-1.0000\r\n 1.0000\r\n-1.0000\r\n";
  EXPECT_EQ(file.substr(0, start.size()), start);
  // A point takes 9 bytes here, 7 characters and CR LF, so 18 bytes are the last two points. From
  // point 2 on, even points are high and odd ones low, hence 16298 is high and 16299 low.
  EXPECT_EQ(file.substr(file.size() - 18), " 1.0000\r\n-1.0000\r\n");
  // A refusal of the last location still names the whole switch.
  const ProgramResult refused = RunZepCli({"make", "pulse", "--points", "16300", "--vpp", "2", "--transitions",
                                           locations + ",16299"});
  // The added 16299 repeats the last location and brings the list to 16300 entries.
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "zep-cli: --transitions " + locations + ",16299: Note: Values outside permited range. Please try again\n");
}

TEST(CliMake, ArgumentsThatCannotBeUsedAreUsageErrors) {
  // The shape is the only fault in the first case, as 8 is the smallest count of points allowed.
  // An exp operand needs its b written out, as in "mul:exp:0.5:b=2".
  const std::vector<std::vector<std::string>> cases{
      {"make", "circle", "--points", "8"},
      {"make", "sine", "--points", "100", "--vpp", "1"},                                // no --periods
      {"make", "sine", "--points", "100", "--periods", "2", "--vpp", "1", "--b", "2"},  // b of no sine
      {"make", "sine", "--colour", "red"},
      {"make", "sine", "--points", "100", "--periods", "2", "--vpp", "1", "--math", "pow:sine:1"},
      {"make", "sine", "--points", "100", "--periods", "2", "--vpp", "1", "--math", "add:exp:1"},  // no b
      {"edit"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const ProgramResult result = RunZepCli(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments[1];
    // The text searched for stops before the subcommand, so the hint may point to the help of any
    // of them.
    EXPECT_NE(result.err.find("Try 'zep-cli "), std::string::npos) << result.err;
  }
}

TEST(CliEdit, EditsInTheGivenOrderGiveTheEditorsFile) {
  TempDir dir;
  ASSERT_EQ(
      RunZepCli({"make", "sine", "--points", "400", "--periods", "2", "--vpp", "2", "-o", dir / "in.wav"}).exitCode, 0);
  // The order shows in the result: --math comes both before and after --amplitude, so handling the
  // switches grouped by kind would give other points.
  const ProgramResult result =
      RunZepCli({"edit", dir / "in.wav", "--math", "add:sine:1.5:100:200", "--mirror", "--dc", "0:10:0.25",
                 "--amplitude", "3", "--math", "mul:exp:0.5:b=2", "--rate", "125000", "-o", dir / "cli.wav"});
  ASSERT_EQ(result.exitCode, 0) << result.err;

  // The editor: open, the same commands with the same answers, save.
  TestSession s;
  OpenInEditor(s.toolkit, *s, dir / "in.wav");
  // Only queues the handling of the form; the form is filled in when the Math command is
  // dispatched. By then this call has returned, so the inner function has to capture its arguments
  // by value.
  const auto math = [&](int operand, int op, const char* amplitude, const char* start, const char* length) {
    s.toolkit.ExpectForm(FormId::WaveformMath, [=](Form& form) {
      // An option that is already on is left alone, so the result does not depend on what the form
      // had selected when it opened.
      if (!form.state.On(operand)) ChooseOption(form, operand);
      if (!form.state.On(op)) ChooseOption(form, op);
      form.state.SetText(12, amplitude);
      form.state.SetText(6, start);
      // A null length keeps the length the form already holds, which matches a --math switch that
      // names no segment.
      if (length != nullptr) form.state.SetText(5, length);
      return 7;
    });
  };
  math(0, 9, "1.5", "100", "200");  // Sine, +
  DispatchCommand(*s, MenuItemId::Math);
  DispatchCommand(*s, MenuItemId::Mirror);
  // The limits quoted in these prompts follow from the 400 points of in.wav: 399 is the last
  // index, and 400 points are available from start 0. The single switch 0:10:0.25 corresponds to
  // three answers.
  s.toolkit.ExpectPrompt(PromptOf(PromptId::SegmentStart, 399), "0")
      .ExpectPrompt(PromptOf(PromptId::SegmentLength, 400), "10")
      .ExpectPrompt(PromptId::SegmentLevel, "0.25");
  DispatchCommand(*s, MenuItemId::SetDc);
  s.toolkit.ExpectPrompt(kAmplitude, "3");
  DispatchCommand(*s, MenuItemId::Amplitude);
  math(4, 11, "0.5", "0", nullptr);  // Exp, *
  // The exponential's b is not part of the form but a prompt of its own, so it is queued after the
  // form and before the dispatch.
  s.toolkit.ExpectPrompt(kExpB, "2");
  DispatchCommand(*s, MenuItemId::Math);
  s.toolkit.ExpectPrompt(PromptId::SampleRate, "125000");
  DispatchCommand(*s, MenuItemId::SampleRate);
  s.toolkit.ExpectPrompt(kSavePrompt, dir / "editor.wav");
  SaveWaveformFile(*s, s->waveform.pointCount());
  s.toolkit.VerifyDone();
  EXPECT_EQ(ReadText(dir / "cli.wav"), ReadText(dir / "editor.wav"));
}

TEST(CliEdit, ReadsStandardInputAndRefusesWhatTheEditorRefuses) {
  TempDir dir;
  const std::string sine = RunZepCli({"make", "sine", "--points", "100", "--periods", "1", "--vpp", "8"}).out;
  const ProgramResult mirrored = RunZepCli({"edit", "-", "--mirror"}, sine);
  ASSERT_EQ(mirrored.exitCode, 0) << mirrored.err;
  // Mirroring twice has to restore the exact text, so neither pass may lose digits or change the
  // header.
  EXPECT_EQ(RunZepCli({"edit", "-", "--mirror"}, mirrored.out).out, sine);

  // The rough check passes (the lowest point stays within), a point does not.
  const ProgramResult tooLarge = RunZepCli({"edit", "-", "--math", "add:constant:2"}, sine);
  // At 8 volts peak to peak the sine runs from -4 to 4. Adding 2 moves the lowest point to -2 but
  // the highest to 6, and that one causes the refusal.
  EXPECT_EQ(tooLarge.exitCode, 1);
  EXPECT_EQ(tooLarge.err,
            "zep-cli: --math add:constant:2: Error: This operation will exceed the maximum voltages allowed.\n");
  EXPECT_EQ(tooLarge.out, "");

  // A header that announces 5 points with none following: the count is refused, and the error does
  // not mention the absent points.
  WriteText(dir / "short.wav", "5\r\n40000000.0000\r\n0\r\n1000.0000\r\n");
  const ProgramResult refused = RunZepCli({"edit", dir / "short.wav"});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "zep-cli: " + (dir / "short.wav") +
                             ": Error... Load Aborted! Invalid Number of Points value. Min= 8, Max= 16300.\n");
  const ProgramResult missing = RunZepCli({"edit", dir / "none.wav"});
  EXPECT_EQ(missing.exitCode, 1);
  // The path appears twice, first as the program's own prefix and then inside the editor's note.
  EXPECT_EQ(missing.err,
            "zep-cli: " + (dir / "none.wav") + ": Note: No files found that match '" + (dir / "none.wav") + "'\n");
}

}  // namespace

// A math operand is rounded to single precision only with its result.
TEST(CliEdit, MathOperandsPrintAsComputedInDoublePrecision) {
  // Here make holds the complete command, point counts from 0, and printed is that point's line
  // without its CR LF. Four decimals are compared as text, because an operand rounded too early
  // would show in the last digit.
  struct Case {
    std::vector<std::string> make;
    std::string math;
    int point;
    std::string printed;
  };
  const std::vector<Case> cases{
      {{"make", "square", "--points", "13", "--periods", "2", "--vpp", "2.5"}, "mul:triangle:0.5", 11, "-0.1562"},
      {{"make", "saw", "--points", "16300", "--periods", "7", "--vpp", "6"}, "sub:saw:2", 7370, "-1.9150"},
  };
  for (const Case& c : cases) {
    const ProgramResult made = RunZepCli(c.make);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // Both ends are streams: the first "-" reads the waveform from standard input, and "-o -"
    // sends the result to standard output.
    const ProgramResult edited = RunZepCli({"edit", "-", "--math", c.math, "-o", "-"}, made.out);
    ASSERT_EQ(edited.exitCode, 0) << edited.err;
    // Four header lines, then one point per line ending in CR LF.
    size_t at = 0;
    // Each pass moves to the character after the next CR LF. For point 11 that is 15 passes, four
    // for the header and eleven for points 0 to 10, which leaves the position at the start of the
    // wanted line.
    for (int line = 0; line < 4 + c.point; ++line) at = edited.out.find("\r\n", at) + 2;
    EXPECT_EQ(edited.out.substr(at, edited.out.find("\r\n", at) - at), c.printed) << c.math;
  }
}
