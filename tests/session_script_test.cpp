#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/view_rows.h"
#include "app/menu_table.h"
#include "app/session_script.h"
#include "cli_program.h"
#include "app/session.h"
#include "core/text_format.h"
#include "display/draw_mode.h"
#include "files/waveform_text.h"
#include "platform/canvas.h"
#include "synth/math_form.h"
#include "support/fake_os.h"
#include "support/file_fixture.h"
#include "support/random_toolkit.h"
#include "support/served_generator.h"
#include "support/sim_serial_link.h"
#include "support/recording_text.h"

// Random editing sessions through the editor's own commands (shapes, edits,
// math, formulas, the Process menu, zoom, drawing, the point table, paste,
// undo and redo):
// at points along the way and at the end, the session's script, run by
// /bin/sh with the built zep-cli on PATH, must write the very file the
// editor saves.

namespace {

const std::string kCliDirectory = ZEP_BINARY_DIR "/cli";

// The random user, who also edits the point table's rows and pastes what
// Copy took or a column of volts (some beyond what a waveform takes).
class ScriptToolkit : public RandomToolkit {
 public:
  using RandomToolkit::RandomToolkit;

  void SetClipboard(const std::string& plainText, const std::string&) override { copied_ = plainText; }
  std::string ClipboardText() override {
    if (!copied_.empty() && Below(2) == 0) return copied_;
    std::string text;
    for (int rows = 1 + Below(60); rows > 0; --rows) text += Format("%.6f\n", (Below(24001) - 12000) / 1000.0);
    return text;
  }
  bool EditTable(TableId, const std::string&, const std::string&, const std::string&, const std::vector<std::string>&,
                 std::vector<std::string>& values, int) override {
    if (values.empty() || Below(4) == 0) return false;
    for (int edits = 1 + Below(4); edits > 0; --edits) {
      values[static_cast<std::size_t>(Below(static_cast<int>(values.size())))] =
          Format("%.5f", (Below(12001) - 6000) / 1000.0);
    }
    return true;
  }

 private:
  std::string copied_;
};

const std::vector<std::string> kFileNames = {"a.wav", "b.wav", "scope.csv", "nothing.wav"};

// A waveform file as saved, with settings of its own and points in full
// precision, and a capture to import.
void WriteFiles(const TempDir& directory, std::mt19937& random) {
  const auto below = [&random](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
  for (const char* name : {"a.wav", "b.wav"}) {
    const int count = 8 + below(400);
    std::string text = Format("%d\n%d.25\n%d\n%d.5\n", count, 1 + below(40000), below(7), 1 + below(9000));
    for (int i = 0; i < count; ++i) text += Format("%.7f\n", (below(2000001) - 1000000) / 200000.0);
    WriteText(directory / name, text);
  }
  std::string csv = "time,volts\n";
  for (int i = 0; i < 50 + below(200); ++i) csv += Format("%g,%.6f\n", i * 1e-6, (below(8001) - 4000) / 1000.0);
  WriteText(directory / "scope.csv", csv);
}

const MenuItemId kCommands[] = {
    MenuItemId::Sine,      MenuItemId::Square,     MenuItemId::Saw,        MenuItemId::Triangle,
    MenuItemId::Exponential, MenuItemId::DampedSine, MenuItemId::Pulse,    MenuItemId::Math,
    MenuItemId::Formula,   MenuItemId::Clear,      MenuItemId::SetDc,      MenuItemId::Mirror,
    MenuItemId::Amplitude, MenuItemId::Points,     MenuItemId::Copy,       MenuItemId::Paste,
    MenuItemId::Undo,      MenuItemId::Redo,       MenuItemId::Undo,       MenuItemId::SampleRate,
    MenuItemId::ZoomWindow, MenuItemId::ZoomIn,    MenuItemId::ZoomOut,    MenuItemId::PanRight,
    MenuItemId::PanLeft,   MenuItemId::FullView,   MenuItemId::New,        MenuItemId::Open,
    MenuItemId::ImportCsv, MenuItemId::Draw,      MenuItemId::Resample,   MenuItemId::Filter,
    MenuItemId::AddNoise,  MenuItemId::Repeat,     MenuItemId::InsertFile, MenuItemId::Normalise,
    MenuItemId::RemoveDc,  MenuItemId::Invert,
};

// A few strokes of the draw mode, each from a press to its release.
void DrawStrokes(Session& session, ScriptToolkit& toolkit) {
  for (int strokes = toolkit.Below(3); strokes >= 0; --strokes) {
    if (!StartStroke(session, toolkit.Below(640), toolkit.Below(480))) return;
    for (int moves = toolkit.Below(6); moves > 0; --moves) ContinueStroke(session, toolkit.Below(640), toolkit.Below(480));
    EndStroke(session);
  }
}

// The bytes File / Save writes for the waveform.
std::string SavedFile(const Waveform& waveform) {
  std::string text = FormatHeader(waveform, waveform.pointCount());
  AppendPoints(text, waveform.points());
  return text;
}

// The editor's session, started, on a screen nobody sees.
struct Editor {
  explicit Editor(Toolkit& toolkit) : session(toolkit, canvas, os) {
    canvas.SetTextRenderer(&text);
    StartUp(session);
  }
  RecordingTextRenderer text;
  Canvas canvas{640, 480, Colour::White};
  FakeOs os;
  Session session;
};

// The script run by /bin/sh from a file of its own, with the built zep-cli
// first on PATH and these arguments.
ProgramResult RunScript(const std::string& script, const std::vector<std::string>& arguments = {}) {
  const TempDir directory;
  WriteText(directory / "session.sh", script);
  std::vector<std::string> words = {directory / "session.sh"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return RunProgram("/bin/sh", words, "", {{"PATH", kCliDirectory + ":" + std::getenv("PATH")}});
}

// The file the script makes goes to a directory of its own: the session
// opens files from its directory.
void CheckScript(const Session& session) {
  if (session.waveform.pointCount() == 0) return;
  const TempDir directory;
  const std::string script = SessionScript(session);
  const ProgramResult run = RunScript(script, {directory / "made.wav"});
  ASSERT_EQ(run.exitCode, 0) << run.err << script.substr(0, 2000);
  ASSERT_EQ(ReadText(directory / "made.wav"), SavedFile(session.waveform)) << script.substr(0, 2000);
}

class ScriptSession : public testing::TestWithParam<unsigned> {};

TEST_P(ScriptSession, ScriptMakesTheFileTheEditorSaves) {
  TempDir directory;
  std::mt19937 random(GetParam());
  WriteFiles(directory, random);
  ScriptToolkit toolkit(GetParam(), directory.Path(), kFileNames);
  Editor editor(toolkit);
  Session& session = editor.session;

  const int commands = 20 + toolkit.Below(81);
  for (int ran = 0; ran < commands && !HasFailure(); ++ran) {
    UpdateMenuStates(session);
    const MenuItemId id = kCommands[toolkit.Below(sizeof kCommands / sizeof kCommands[0])];
    // Only what the menu bar offers now.
    if (!EntryRow(PositionOf(id).menu).enabledWhen(session) || !Row(id).enabledWhen(session)) continue;
    SCOPED_TRACE("command " + std::to_string(ran) + ": " + (Row(id).text != nullptr ? Row(id).text : "Trigger"));
    toolkit.StartCommand();
    DispatchCommand(session, id);
    if (id == MenuItemId::Draw) DrawStrokes(session, toolkit);
    if (ran % 10 == 9) CheckScript(session);
  }
  CheckScript(session);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScriptSession, testing::Range(1u, 31u));

}  // namespace

// Words as the script writes them: the shell hands each back unchanged.
TEST(ShellQuoted, TheShellReadsEveryWordBack) {
  const std::string words[] = {"plain-1.5:x,y/z", "", "two words", "it's", "''", "$HOME", "`id`", "a\\b",
                               "line\nbreak", "*.wav", "; rm -rf /", "\"quoted\"", "-o", "tab\there"};
  for (const std::string& word : words) {
    const ProgramResult run = RunProgram("/bin/sh", {"-c", "printf '%s' " + ShellQuoted(word)});
    EXPECT_EQ(run.exitCode, 0) << word;
    EXPECT_EQ(run.out, word) << ShellQuoted(word);
  }
}

// The session as the README's bench section shows it: the editor's script,
// word for word, and run as written it makes the file the editor saves.
TEST(SessionScript, ReadmeGoldenScriptIsTheEditorsAndRunsAsWritten) {
  AnsweringToolkit toolkit;
  std::vector<std::string> answers = {"1000", "4", "2", "1000000", "0", "100", "0.5", "3"};
  toolkit.answerPrompt = [&answers](PromptId, const std::string&, const std::string&) -> std::optional<std::string> {
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  };
  toolkit.formRuns[FormId::WaveformMath] = [](Form& form) {
    ChooseOption(form, MathItemSine);
    form.state.SetText(MathItemAmplitude, "1");
    form.state.SetText(MathItemStart, "250");
    form.state.SetText(MathItemLength, "500");
    return MathItemOkay;
  };
  Editor editor(toolkit);
  Session& session = editor.session;
  for (const MenuItemId id : {MenuItemId::Sine, MenuItemId::Math, MenuItemId::SampleRate, MenuItemId::Mirror,
                              MenuItemId::SetDc, MenuItemId::Amplitude}) {
    DispatchCommand(session, id);
  }
  ASSERT_TRUE(answers.empty());

  // The README's script: the indented lines after the line that names it.
  const std::string readme = ReadText(ZEP_SOURCE_DIR "/README.md");
  const std::size_t named = readme.find("Edit / Copy as Script gives for this session:");
  ASSERT_NE(named, std::string::npos);
  std::string golden;
  for (std::size_t at = readme.find("\n\n", named) + 2; readme.compare(at, 4, "    ") == 0;) {
    const std::size_t end = readme.find('\n', at);
    golden += readme.substr(at + 4, end - at - 4) + "\n";
    at = end + 1;
  }
  EXPECT_EQ(SessionScript(session), golden);

  const TempDir directory;
  const ProgramResult run = RunScript(golden, {directory / "bench.wav"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadText(directory / "bench.wav"), SavedFile(session.waveform));
}

// A file opened from a path full of the shell's own characters is named in
// the script as it is.
TEST(SessionScript, OpenedFileKeepsItsAwkwardPath) {
  const TempDir directory;
  const std::string path = directory / "it's $HOME `x` \"a\" b.wav";
  WriteText(path, "8\n1000\n2\n12.5\n1\n-1\n0.5\n-0.5\n0.25\n-0.25\n0\n-0.0000\n");
  ScriptedToolkit toolkit;
  Editor editor(toolkit);
  Session& session = editor.session;
  OpenInEditor(toolkit, session, path);
  toolkit.ExpectPrompt(PromptId::Amplitude, "7.5");
  DispatchCommand(session, MenuItemId::Amplitude);
  ASSERT_EQ(session.waveform.pointCount(), 8);

  // Edit / Copy as Script puts it on the clipboard and leaves the trace drawn.
  DispatchCommand(session, MenuItemId::CopyScript);
  const std::string script = toolkit.clipboardText;
  EXPECT_EQ(script, SessionScript(session));
  EXPECT_TRUE(session.window.traceDrawn);
  EXPECT_NE(script.find("zep-cli edit " + ShellQuoted(path) + " \\\n  --amplitude 7.5 \\\n"), std::string::npos)
      << script;
  const ProgramResult run = RunScript(script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, SavedFile(session.waveform));
}

// What a generator was told, its identity queries aside (each zep-cli run
// asks afresh, the editor once), and the points it took.
struct Received {
  std::vector<std::string> commands;
  std::vector<std::int16_t> points;
  bool operator==(const Received&) const = default;
};

Received WhatItReceived(const fg81x::Instrument& instrument) {
  Received received{instrument.Log(), instrument.Waveform()};
  std::erase_if(received.commands, [](const std::string& command) { return command.starts_with("*IDN?"); });
  return received;
}

// A session that sends and triggers: its script, run against a fresh
// generator on the same port name, tells the generator what the session did.
TEST(SessionScript, SendAndTriggerLinesTellAFreshGeneratorWhatTheSessionDid) {
  const TempDir directory;
  WriteText(directory / "wave.wav", "12\n1000\n0\n12.5\n1\n-1\n0.5\n-0.5\n0.25\n-0.25\n0\n2\n-2\n3\n-3\n4.5\n");
  // The port the session and the script name: a link of its own, pointed at
  // the session's generator and later at the script's.
  const std::string port = directory / "it's com2";
  RealClockSession s;
  Session& session = s.session;
  Received sent;
  {
    SimSerialLink link(session);
    char target[4096] = {};
    ASSERT_GT(readlink(session.options.com2Device.c_str(), target, sizeof target - 1), 0);
    ASSERT_EQ(symlink(target, port.c_str()), 0);
    session.options.com2Device = port;
    OpenInEditor(s.toolkit, session, directory / "wave.wav");
    DispatchCommand(session, MenuItemId::SendWaveform);
    DispatchCommand(session, MenuItemId::Mirror);
    s.toolkit.ExpectForm(FormId::TriggerSource, [](Form& form) {
      ChooseOption(form, TriggerInternal);
      form.state.SetText(TriggerRateField, "250.5");
      return TriggerOkayField;
    });
    s.toolkit.ExpectBox(BoxOf(BoxId::ModelFound, {"FG812"}));
    DispatchCommand(session, MenuItemId::Trigger);
    s.toolkit.VerifyDone();
    sent = WhatItReceived(link.Finish());
  }
  ASSERT_FALSE(sent.points.empty());
  ASSERT_NE(std::find(sent.commands.begin(), sent.commands.end(), "TRAT250.500000"), sent.commands.end())
      << testing::PrintToString(sent.commands);

  const std::string script = SessionScript(session);
  ServedGenerator generator(Transport::Pty, Dialect::Serial);
  ASSERT_EQ(unlink(port.c_str()), 0);
  ASSERT_EQ(symlink(generator.Device().c_str(), port.c_str()), 0);
  const ProgramResult run = RunScript(script, {directory / "made.wav"});
  ASSERT_EQ(run.exitCode, 0) << run.err << script;
  EXPECT_EQ(ReadText(directory / "made.wav"), SavedFile(session.waveform));
  EXPECT_EQ(WhatItReceived(generator.Finish()), sent) << script;
}
