/*
 * Checks saving and loading of waveform text files against a temporary directory and a scripted
 * toolkit. The tests on the fixture queue the prompts, pickers, confirmations and boxes they
 * expect, then call the save or load, then compare the waveform, the trigger form, the file on
 * disk or the toolkit's log. The queue has to be filled first, since the call goes through its
 * dialogs before it returns. A file holds the point count, sampling frequency, trigger source and
 * trigger rate, then the points in volts. The session lives through a whole test, so a loop over
 * cases has to set again what its next case relies on.
 */
#include "files/waveform_file.h"
#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "app/file_rows.h"
#include "files/waveform_points.h"
#include "files/waveform_text.h"
#include "link/trigger_form.h"
#include "support/file_fixture.h"

namespace {

const Prompt kPatternPrompt = PromptOf(PromptId::FilePattern);
const Prompt kSavePrompt = PromptOf(PromptId::SavePath);
// The trailing spaces belong to the name a refused load leaves behind; the comparison is exact.
constexpr char kCleared[] = "new.wav     ";

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

// A header and n copies of one point.
std::string File(const std::string& header, int n, const char* point = "0.5") {
  std::string text = header;
  for (int i = 0; i < n; ++i) text += std::string(point) + "\n";
  return text;
}

// The index in the result is the trigger source's number, so {false, false, true, ...} means
// source 2. A source without an option of its own, such as 6, leaves them all off.
std::vector<bool> Choices(const Form& form) {
  std::vector<bool> on;
  for (int source = 0; source < TriggerChoiceCount; ++source) on.push_back(form.state.On(source));
  return on;
}

// The current directory is a fresh temporary one; the session starts with
// settings no file below carries, so a load that applies nothing shows.
class WaveformFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.files.currentDirectory = dir.Path();
    Waveform& w = s.waveform();
    w.sampleRate = 1234.0f;
    w.triggerSource = TriggerExternalNegative;
    w.triggerRate = 77.0;
  }

  // Writes the file and opens it through the pattern prompt and the picker;
  // the load must show these boxes and no others.
  void Load(const std::string& content, const std::vector<BoxContent>& boxes = {},
            const std::string& name = "test.wav") {
    WriteText(dir / name, content);
    // The picker's script finds the wanted file among the names it is offered and returns its
    // index through selected, so the test does not depend on how the directory is sorted. The
    // boxes are queued after the picker because they can only follow the reading of the file.
    s.toolkit.ExpectPromptKept(kPatternPrompt, dir / "*.wav")
        .ExpectPicker(dir / "*.wav", [name](const std::vector<std::string>& names, int&, int& selected) {
          selected = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
          return PickerExit::Okay;
        });
    for (const BoxContent& box : boxes) s.toolkit.ExpectBox(box);
    LoadWaveformFile(*s);
  }

  // The session after a refused load: empty, nothing of the file applied.
  void ExpectRefused(const std::string& what) {
    const Waveform& w = s.waveform();
    EXPECT_EQ(w.pointCount(), 0) << what;
    EXPECT_EQ(w.fileName, kCleared) << what;
    // These three values come from SetUp. The load must keep the file's settings aside until all
    // of them have passed, or a file refused for its trigger rate would already have changed the
    // sampling frequency.
    EXPECT_EQ(w.sampleRate, 1234.0f) << what;
    EXPECT_EQ(w.triggerSource, TriggerExternalNegative) << what;
    EXPECT_EQ(w.triggerRate, 77.0) << what;
    // The form still shows its own starting choice, source 2, although the waveform's source is 4:
    // a refused load does not touch the form.
    EXPECT_EQ(Choices(s->link.triggerForm), (std::vector<bool>{false, false, true, false, false, false})) << what;
    EXPECT_EQ(s->link.triggerForm.state.Text(TriggerRateField), "1000.0") << what;
    EXPECT_FALSE(s->files.saveNameReady) << what;
  }

  TempDir dir;
  FileSession s;
};

TEST_F(WaveformFileTest, SaveThenLoadGivesTheSameWaveform) {
  std::vector<float> points;
  for (int i = 0; i < 1000; ++i) points.push_back(static_cast<float>(4.9 * std::sin(i * 0.01)));
  InstallWaveform(*s, points, 9.8f);
  Waveform& w = s.waveform();
  // The nearest float to 12345.678 is about 12345.67773, which the file shows as 12345.6777.
  // Reading that text gives the same float again, so the frequency survives the round trip
  // exactly.
  w.sampleRate = 12345.678f;
  w.triggerSource = TriggerExternalPositive;
  w.triggerRate = 2.5;
  w.fileName = "sine.wav";
  s.toolkit.ExpectPromptKept(kSavePrompt, dir / "sine.wav");
  SaveWaveformFile(*s, w.pointCount());
  EXPECT_EQ(w.fileName, "sine.wav");
  EXPECT_TRUE(s->files.saveNameReady);
  // The trigger rate and the points are padded to seven characters, so 2.5 has a leading space
  // where 77.0000 would fill the width. Lines end in CR LF.
  const std::string start = "1000\r\n12345.6777\r\n3\r\n 2.5000\r\n 0.0000\r\n 0.0490\r\n";
  EXPECT_EQ(ReadText(dir / "sine.wav").substr(0, start.size()), start);

  // Points and settings are overwritten before the load, so the values checked afterwards can only
  // have come from the file.
  w.SetPoints({}, NominalAmplitude::Kept);
  w.sampleRate = 1.0f;
  w.triggerSource = TriggerNone;
  w.triggerRate = 1.0;
  Load(ReadText(dir / "sine.wav"), {}, "sine.wav");
  EXPECT_EQ(w.pointCount(), 1000);
  EXPECT_EQ(w.sampleRate, 12345.6777f);
  EXPECT_EQ(w.triggerSource, TriggerExternalPositive);
  EXPECT_EQ(w.triggerRate, 2.5);
  EXPECT_EQ(w.fileName, "sine.wav");
  // The save has set saveNameReady; a load has to clear it again.
  EXPECT_FALSE(s->files.saveNameReady);
  // The file keeps four decimals, so the points are compared with their rounded values; the 1e-6
  // covers only float precision.
  for (int i = 0; i < 1000; ++i) EXPECT_NEAR(w.points()[i], std::round(points[i] * 1e4) / 1e4, 1e-6) << i;
  EXPECT_EQ(Choices(s->link.triggerForm), (std::vector<bool>{false, false, false, true, false, false}));
  EXPECT_EQ(s->link.triggerForm.state.Text(TriggerRateField), "2.500");
  const std::vector<std::string> meter = {MeterOpenLine(MeterId::LoadFile), "meter 0", "meter 1"};
  // The three meter lines must follow one another directly in the log: opened, then 0, then 1.
  EXPECT_NE(std::search(s.toolkit.Log().begin(), s.toolkit.Log().end(), meter.begin(), meter.end()),
            s.toolkit.Log().end());
}

TEST_F(WaveformFileTest, AcceptedFiles) {
  struct Case {
    const char* what;
    std::string content;
    int count;
    float sampleRate;
    int source;
    double rate;
    float first;
    float last;
    std::vector<bool> choices;
    const char* rateText;
  };
  const std::vector<bool> none(6, false);
  // The cases sit on the limits that are still allowed: 8 and 16300 points, 10 V and -10 V, a span
  // of exactly 15 V (10 to -5), and rates of 0.001 and 10000. Any white space separates numbers.
  // The word of 64 characters is "0.", 61 zeros and a 1, a value so small that it becomes 0 as a
  // float.
  const Case cases[] = {
      {"numbers on one line", "8 40000000.0000 2\t1000.0000 1 2 3 4 5 -1 -2 -3", 8, 40000000.0f, 2, 1000.0, 1.0f,
       -3.0f, {false, false, true, false, false, false}, "1000.000"},
      {"exponents, limits, source none", File("8\r\n4e7\r\n6\r\n1E4\r\n", 6, "-5.0") + "5.0\r\n+5e0\r\n", 8,
       40000000.0f, 6, 10000.0, -5.0f, 5.0f, none, "10000.00"},
      {"the widest points and span", File("8 1000 2 1000\n", 7, "10.0") + "-5.0\n", 8, 1000.0f, 2, 1000.0, 10.0f,
       -5.0f, {false, false, true, false, false, false}, "1000.000"},
      {"words of 64 characters", "8 1000 2 1000 " + File("", 8, ("0." + std::string(61, '0') + "1").c_str()), 8,
       1000.0f, 2, 1000.0, 0.0f, 0.0f, {false, false, true, false, false, false}, "1000.000"},
      {"the lowest points", File("8 1000 2 1000 5\n", 7, "-10.0"), 8, 1000.0f, 2, 1000.0, 5.0f, -10.0f,
       {false, false, true, false, false, false}, "1000.000"},
      {"smallest rates, anything after the last point", File("16300\n0.001\n0\n0.001\n", 16300) + "junk\n",
       16300, 0.001f, 0, 0.001, 0.5f, 0.5f, {true, false, false, false, false, false}, "0.001"},
  };
  for (const Case& c : cases) {
    Load(c.content);
    const Waveform& w = s.waveform();
    EXPECT_EQ(w.pointCount(), c.count) << c.what;
    EXPECT_EQ(w.sampleRate, c.sampleRate) << c.what;
    EXPECT_EQ(w.triggerSource, c.source) << c.what;
    EXPECT_EQ(w.triggerRate, c.rate) << c.what;
    EXPECT_EQ(w.points()[0], c.first) << c.what;
    EXPECT_EQ(w.points()[c.count - 1], c.last) << c.what;
    EXPECT_EQ(Choices(s->link.triggerForm), c.choices) << c.what;
    EXPECT_EQ(s->link.triggerForm.state.Text(TriggerRateField), c.rateText) << c.what;
    // Run for each case, so that a box or prompt left over is reported against the case that
    // queued it.
    s.toolkit.VerifyDone();
  }
}

TEST_F(WaveformFileTest, RefusedFiles) {
  const BoxId kFormat = BoxId::FileFormatInvalid;
  const BoxId kVoltage = BoxId::VoltageInvalid;
  const BoxId kCount = BoxId::PointCountInvalid;
  const std::string header = Lines({"8", "1000", "2", "1000"});
  struct Case {
    const char* what;
    std::string content;
    BoxId box;
    std::string rateRead;  // the rate the second box shows, when there is one
    bool meter;            // the points were being read
  };
  std::string garbage;
  // 37 is odd, so the 512 bytes run through every byte value exactly twice, NUL and control
  // characters included, and are the same on each run.
  for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 37 + 11) % 256);
  // The box shows which check comes first. Format and count faults in the header stop the load
  // before the meter opens, so a count of 70000 with 8 points is a count fault and not a file that
  // ends early. Each voltage is checked as it is read: -10.0001 is reported although seven points
  // are missing. The span and the limits of the other settings come after the points, hence a
  // meter for a sampling frequency of 0.0009.
  const Case cases[] = {
      {"ends early", File(header, 7), kFormat, "", true},
      {"ends in the header", "8\n1000\n", kFormat, "", false},
      {"a point not a number", File(header, 3) + "0.5V\n" + File("", 4), kFormat, "", true},
      {"sampling frequency not a number", File(Lines({"8", "fast", "2", "1000"}), 8), kFormat, "", false},
      {"trigger source not an integer", File(Lines({"8", "1000", "2.0", "1000"}), 8), kFormat, "", false},
      {"rate not a number", File(Lines({"8", "1000", "2", "nan"}), 8), kFormat, "", false},
      {"count not a number", "eight\n", kFormat, "", false},
      {"binary garbage", garbage, kFormat, "", false},
      {"a point above 10 V", File(header, 7) + "10.0001\n", kVoltage, "", true},
      {"a point below -10 V", "8 1000 2 1000 -10.0001\n", kVoltage, "", true},
      {"a span above 15 V", File(header, 7, "10") + "-5.0001\n", BoxId::VppTooHigh, "", true},
      {"a word longer than 64 characters", File(header, 1, std::string(65, '1').c_str()), kFormat, "", true},
      {"a NUL byte in a word", File(header, 7) + std::string("0.5\0", 4), kFormat, "", true},
      {"a point of 1e39 V", File(header, 1, "1e39"), kVoltage, "", true},
      {"count 0", File(Lines({"0", "1000", "2", "1000"}), 8), kCount, "", false},
      {"count 7", File(Lines({"7", "1000", "2", "1000"}), 7), kCount, "", false},
      {"count 16301", File(Lines({"16301", "1000", "2", "1000"}), 16301), kCount, "", false},
      {"count -5", File(Lines({"-5", "1000", "2", "1000"}), 8), kCount, "", false},
      {"count 70000", File(Lines({"70000", "1000", "2", "1000"}), 8), kCount, "", false},
      {"sampling frequency too low", File(Lines({"8", "0.0009", "2", "1000"}), 8), BoxId::SampleRateInvalid, "",
       true},
      {"sampling frequency too high", File(Lines({"8", "40000100", "2", "1000"}), 8), BoxId::SampleRateInvalid, "",
       true},
      {"trigger source -1", File(Lines({"8", "1000", "-1", "1000"}), 8), BoxId::TriggerSourceInvalid, "", true},
      {"trigger source 7", File(Lines({"8", "1000", "7", "1000"}), 8), BoxId::TriggerSourceInvalid, "", true},
      {"trigger rate too low", File(Lines({"8", "1000", "2", "0.0005"}), 8), BoxId::TriggerRateInvalid, "0.000500",
       true},
      {"trigger rate too high", File(Lines({"8", "1000", "2", "10000.01"}), 8), BoxId::TriggerRateInvalid,
       "10000.010000", true},
      {"trigger rate huge", File(Lines({"8", "1000", "2", "1e300"}), 8), BoxId::TriggerRateInvalid,
       "1.000000e+300", true},
  };
  for (const Case& c : cases) {
    // Set before each load so that ExpectRefused can see it being cleared.
    s->files.saveNameReady = true;
    // Only a trigger rate out of range brings a second box, which shows the rate as it was read.
    if (c.rateRead.empty()) {
      Load(c.content, {BoxOf(c.box)});
    } else {
      Load(c.content, {BoxOf(c.box), BoxOf(BoxId::TriggerRateRead, {c.rateRead})});
    }
    ExpectRefused(c.what);
    const std::vector<std::string>& log = s.toolkit.Log();
    const bool meterOpened = std::find(log.begin(), log.end(), MeterOpenLine(MeterId::LoadFile)) != log.end();
    EXPECT_EQ(meterOpened, c.meter) << c.what;
    // A meter that was opened must be closed exactly once, on the failing paths too.
    EXPECT_EQ(std::count(log.begin(), log.end(), "meter close"), c.meter ? 1 : 0) << c.what;
    s.toolkit.VerifyDone();
    // A new toolkit starts with an empty log; otherwise the meter lines of one case would be
    // counted again in the next.
    s.toolkit = ScriptedToolkit();
  }
}

TEST(CheckLoadedSettings, InOrderFirstFaultWins) {
  EXPECT_EQ(CheckLoadedSettings(10.0f, 0.001f, 0, 0.001), SettingsFault::None);
  EXPECT_EQ(CheckLoadedSettings(15.0f, 0.001f, 0, 0.001), SettingsFault::None);
  // The arguments are span, sampling frequency, trigger source and trigger rate, checked in that
  // order. Here all four are out of range and the span is reported; the lines further down mend
  // one at a time from the left, and the fault moves on to the next.
  EXPECT_EQ(CheckLoadedSettings(15.001f, 0.0f, 7, 0.0), SettingsFault::VppTooHigh);
  EXPECT_EQ(CheckLoadedSettings(1.0f, 40000000.0f, 6, 10000.0), SettingsFault::None);
  EXPECT_EQ(CheckLoadedSettings(1.0f, 0.0f, 7, 0.0), SettingsFault::SampleRate);
  EXPECT_EQ(CheckLoadedSettings(1.0f, 1.0f, 7, 0.0), SettingsFault::TriggerSource);
  EXPECT_EQ(CheckLoadedSettings(1.0f, 1.0f, 6, 0.0), SettingsFault::TriggerRate);
}

TEST(TriggerSourceForm, OneGroupThatMayHaveNoneOn) {
  Form form = MakeTriggerSourceForm();
  EXPECT_EQ(form.description.title, FormTitle(FormId::TriggerSource));
  // Six trigger options, the rate entry, and the Okay and Cancel fields make nine.
  ASSERT_EQ(form.description.fields.size(), 9u);
  EXPECT_EQ(OptionOn(form, 0), TriggerInternal);
  // Choosing the option that is already on turns it off, and OptionOn then gives -1. Choosing
  // another one turns the previous one off, so after two choices only the last is on.
  ChooseOption(form, TriggerInternal);
  EXPECT_EQ(OptionOn(form, 0), -1);
  ChooseOption(form, TriggerKeypad);
  ChooseOption(form, TriggerLine);
  EXPECT_EQ(Choices(form), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(form.state.Text(TriggerRateField), "1000.0");
  EXPECT_EQ(FieldOf(form.description, TriggerRateField).maxLength, 8);
  // A hot key is found in either case of its letter.
  EXPECT_EQ(FindHotKey(form, 'o'), TriggerOkayField);
  EXPECT_EQ(FindHotKey(form, 'C'), TriggerCancelField);
}

TEST(TriggerRateText, FitsTheRateEntry) {
  // The entry holds 8 characters. Three decimals are used while they fit: 1000.000 does, 10000.000
  // has nine and drops to two decimals. The length after rounding decides, since 9999.9999 becomes
  // 10000.000 at three decimals and so has to be shown as 10000.00.
  EXPECT_EQ(TriggerRateText(1000.0), "1000.000");
  EXPECT_EQ(TriggerRateText(0.0015), "0.002");
  EXPECT_EQ(TriggerRateText(10000.0), "10000.00");
  EXPECT_EQ(TriggerRateText(9999.9999), "10000.00");
}

// The files room's own load says what it came to: it leaves the trigger
// form as it is (the row shows a loaded file's settings there), a refused
// file leaves the waveform empty, one that could not be read leaves it as it
// was; without tracksEdits it keeps no saved copy.
TEST_F(WaveformFileTest, TheLoadSaysWhatItCameTo) {
  struct Case {
    const char* what;
    const char* content;  // none: no such file
    LoadOutcome outcome;
    std::optional<BoxContent> box;
  };
  const std::string missing = dir / "missing.wav";
  // The first file carries source 5 and rate 2.5, which differ from what the form shows, so a load
  // that passed them on to the form would be noticed.
  const Case cases[] = {
      {"a waveform", "8 1000 5 2.5 1 2 3 4 5 6 7 8", LoadOutcome::Loaded, std::nullopt},
      {"no such file", nullptr, LoadOutcome::Unchanged,
       BoxOf(BoxId::FileUnreadable, {missing, "No such file or directory"})},
      {"a count of 7", "7 1000 2 1000 1 2 3 4 5 6 7", LoadOutcome::Refused, BoxOf(BoxId::PointCountInvalid)},
      {"a point above 10 V", "8 1000 2 1000 1 2 3 4 5 6 7 11", LoadOutcome::Refused, BoxOf(BoxId::VoltageInvalid)},
      {"a sampling frequency of 0", "8 0 2 1000 1 2 3 4 5 6 7 8", LoadOutcome::Refused,
       BoxOf(BoxId::SampleRateInvalid)},
  };
  for (const Case& c : cases) {
    const std::string path = c.content == nullptr ? missing : dir / "in.wav";
    if (c.content != nullptr) WriteText(path, c.content);
    if (c.box) s.toolkit.ExpectBox(*c.box);
    s->files.savedContent = {};
    // Eight points are installed afresh for each case, because a refused load empties the
    // waveform. For the missing file the count of 8 afterwards shows that they were left alone.
    InstallWaveform(*s, {0, 1, 2, 3, 4, 3, 2, 1}, 4.0f);
    EXPECT_EQ(LoadWaveformPath(FileTools{s.toolkit, s.files, s->files, false}, s.waveform(), s->view, path),
              c.outcome)
        << c.what;
    EXPECT_EQ(s.waveform().pointCount(), c.outcome == LoadOutcome::Refused ? 0 : 8) << c.what;
    EXPECT_EQ(Choices(s->link.triggerForm), (std::vector<bool>{false, false, true, false, false, false})) << c.what;
    // With the last member of FileTools false, a successful load must not store its content as the
    // saved copy either.
    EXPECT_EQ(s->files.savedContent, WaveformContent{}) << c.what << ": nothing tracks edits";
    s.toolkit.VerifyDone();
  }
}

// Insert File reads a file's points as Open does and refuses the same files
// for the same reasons, in the words of Open's boxes.
TEST_F(WaveformFileTest, InsertFileRefusesWhatOpenRefusesInItsWords) {
  const struct {
    const char* what;
    const char* content;
    BoxId box;
  } cases[] = {
      {"ends early", "8 1000 2 1000 1 2 3", BoxId::FileFormatInvalid},
      {"a header not a number", "8 fast 2 1000 1 2 3 4 5 6 7 8", BoxId::FileFormatInvalid},
      {"a count of 7", "7 1000 2 1000 1 2 3 4 5 6 7", BoxId::PointCountInvalid},
      {"a point above 10 V", "8 1000 2 1000 1 2 3 4 5 6 7 11", BoxId::VoltageInvalid},
  };
  const std::string path = dir / "in.wav";
  for (const auto& c : cases) {
    WriteText(path, c.content);
    const WaveformPoints read = ReadWaveformPoints(s.files, path);
    // The reader returns its error as text and shows no box; the text must equal that of the box
    // which the same file brings up through LoadWaveformPath just below.
    EXPECT_EQ(read.error, CatalogueBox(c.box).text) << c.what;
    EXPECT_TRUE(read.points.empty()) << c.what;
    s.toolkit.ExpectBox(c.box);
    EXPECT_EQ(LoadWaveformPath(FileToolsOf(*s), s.waveform(), s->view, path), LoadOutcome::Refused) << c.what;
    s.toolkit.VerifyDone();
  }
  const WaveformPoints missing = ReadWaveformPoints(s.files, dir / "missing.wav");
  // A file that cannot be read at all has a message of its own, with the system's reason in it.
  EXPECT_EQ(missing.error, "could not be read: No such file or directory.");
  WriteText(path, "8 1000 2 1000 1 2 3 4 5 6 7 8");
  EXPECT_EQ(ReadWaveformPoints(s.files, path).points, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(WaveformFileTest, APickFromAnotherDirectoryIsOpenedThere) {
  // Both directories hold an x.wav. The one in the current directory is no waveform, so opening
  // the picked name there would bring up a box that is not scripted and leave no points.
  WriteText(dir / "x.wav", "not a waveform");
  WriteText(dir / "elsewhere/x.wav", File("8 1000 2 1000\n", 8, "1.25"));
  const std::string pattern = dir / "elsewhere/*.wav";
  // The picker's script leaves selected as it was, so the entry already marked is the one opened.
  s.toolkit.ExpectPrompt(kPatternPrompt, pattern)
      .ExpectPicker(pattern, [](const std::vector<std::string>&, int&, int&) { return PickerExit::Okay; });
  LoadWaveformFile(*s);
  EXPECT_EQ(s.waveform().pointCount(), 8);
  EXPECT_EQ(s.waveform().points()[7], 1.25f);
  EXPECT_EQ(s.waveform().fileName, "x.wav");
}

TEST_F(WaveformFileTest, SaveProposesThePathInTheCurrentDirectory) {
  struct Case {
    std::string directory;
    const char* shown;
  };
  // At the root the separator must not be doubled: the proposal is /new.wav and not //new.wav.
  const Case cases[] = {{"/", "/new.wav"}, {"/home/lab", "/home/lab/new.wav"}};
  for (const Case& c : cases) {
    s.files.currentDirectory = c.directory;
    s.waveform().fileName = "new.wav";
    s->files.saveNameReady = false;
    s.toolkit.ExpectPromptKept(kSavePrompt, c.shown);
    // The write is made to fail, so nothing is created in these real or absent directories; the
    // test is about the path proposed.
    s.files.writeFailure = "test";
    s.toolkit.ExpectBox(BoxOf(BoxId::FileNotSaved, {c.shown, "test"}));
    SaveWaveformFile(*s, 0);
    EXPECT_EQ(s.waveform().fileName, "") << "emptied by the default";
    // The accepted path is kept for the next save even though this write failed.
    EXPECT_TRUE(s->files.saveNameReady);
    s.toolkit.VerifyDone();
  }
}

TEST_F(WaveformFileTest, EmptyWaveformSavesTheHeader) {
  s.toolkit.ExpectPrompt(kSavePrompt, dir / "empty.wav");
  SaveWaveformFile(*s, 0);
  // Without points the file is just the four header lines, here with the values from SetUp; source
  // 4 is TriggerExternalNegative.
  EXPECT_EQ(ReadText(dir / "empty.wav"), "0\r\n1234.0000\r\n4\r\n77.0000\r\n");
  EXPECT_EQ(s.waveform().fileName, "empty.wav");
}

// The prompts take paths far past their 40-character field, and write or
// list exactly where the typed path says.
TEST_F(WaveformFileTest, LongPathsAreTakenWhole) {
  // The folder's name has 200 characters and the file's 244, so each stays within the usual limit
  // of 255 for one name while the whole path is far longer than the field.
  const std::string folder = dir / std::string(200, 'd');
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/" + std::string(240, 'n') + ".wav";
  InstallWaveform(*s, {-1, 1, -1, 1, -1, 1, -1, 1}, 2.0f);
  s.toolkit.ExpectPrompt(kSavePrompt, path);
  SaveWaveformFile(*s, 8);
  EXPECT_EQ(ReadText(path).substr(0, 12), "8\r\n1234.0000");
  EXPECT_EQ(s.waveform().fileName, std::string(240, 'n') + ".wav");
  // A path cut short would have created a file next to the folder, and the directory would then
  // hold two entries.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "nothing beside the folder";

  s.toolkit.ExpectPrompt(kPatternPrompt, folder + "/*.wav")
      .ExpectPicker(folder + "/*.wav", [](const std::vector<std::string>& names, int&, int& selected) {
        EXPECT_EQ(names, (std::vector<std::string>{"..", std::string(240, 'n') + ".wav"}));
        // Entry 0 is the parent directory, so the picker has to start on the first file.
        EXPECT_EQ(selected, 1);
        return PickerExit::Okay;
      });
  s.waveform().SetPoints({}, NominalAmplitude::Kept);
  LoadWaveformFile(*s);
  s.toolkit.VerifyDone();
  EXPECT_EQ(s.waveform().pointCount(), 8);
}

TEST_F(WaveformFileTest, DecliningTheOverwriteAsksAgain) {
  WriteText(dir / "old.wav", "old");
  // Only the answer 0 allows the overwrite; 1 and -1 must both count as declining. Either leads to
  // a beep, a box asking for another name and the same prompt again, until the third prompt is
  // cancelled with nullopt.
  for (int answer : {1, -1}) {
    s.waveform().fileName = "old.wav";
    s->files.saveNameReady = false;
    s.toolkit.ExpectPromptKept(kSavePrompt, dir / "old.wav")
        .ExpectConfirm(BoxId::OverwriteFile, answer)
        .ExpectBox(BoxId::NewFileName)
        .ExpectPromptKept(kSavePrompt, dir / "old.wav")
        .ExpectConfirm(BoxId::OverwriteFile, answer)
        .ExpectBox(BoxId::NewFileName)
        .ExpectPrompt(kSavePrompt, std::nullopt);
    SaveWaveformFile(*s, 0);
    EXPECT_FALSE(s->files.saveNameReady);
    EXPECT_EQ(std::count(s.toolkit.Log().begin(), s.toolkit.Log().end(), "beep"), 2);
    EXPECT_EQ(ReadText(dir / "old.wav"), "old");
    EXPECT_EQ(s.waveform().fileName, "");
    s.toolkit.VerifyDone();
    // Starts the second answer with an empty log, so that its beeps are counted from zero.
    s.toolkit = ScriptedToolkit();
  }
}

TEST_F(WaveformFileTest, AcceptingTheOverwriteReplacesTheFile) {
  WriteText(dir / "old.wav", "old");
  // With saveNameReady set, the prompt proposes savePath; without it, the path is built from the
  // current directory and the waveform's file name.
  s->files.saveNameReady = true;
  s->files.savePath = dir / "old.wav";
  s.toolkit.ExpectPromptKept(kSavePrompt, dir / "old.wav").ExpectConfirm(BoxId::OverwriteFile, 0);
  SaveWaveformFile(*s, 0);
  EXPECT_EQ(ReadText(dir / "old.wav"), "0\r\n1234.0000\r\n4\r\n77.0000\r\n");
  EXPECT_EQ(s.waveform().fileName, "old.wav");
}

TEST_F(WaveformFileTest, AFailedSaveKeepsTheOldFile) {
  WriteText(dir / "plain", "a file, not a directory");
  WriteText(dir / "old.wav", "old");
  struct Case {
    std::string path;
    std::string failure;  // of the fake write; empty: the real one
    std::string reason;
  };
  // "plain" is an ordinary file, so the real write to plain/new.wav fails with the system's own
  // reason. The full device cannot be produced for real and comes from writeFailure.
  const Case cases[] = {
      {dir / "plain/new.wav", "", "Not a directory"},
      {dir / "old.wav", "No space left on device", "No space left on device"},
  };
  for (const Case& c : cases) {
    s.files.writeFailure = c.failure;
    s->files.saveNameReady = true;
    s->files.savePath = c.path;
    s.waveform().fileName = "before.wav";
    s.toolkit.ExpectPromptKept(kSavePrompt, c.path);
    // Only a path that already exists asks about overwriting; plain/new.wav goes straight to the
    // write.
    if (c.path == dir / "old.wav") s.toolkit.ExpectConfirm(BoxId::OverwriteFile, 0);
    s.toolkit.ExpectBox(BoxOf(BoxId::FileNotSaved, {c.path, c.reason}));
    SaveWaveformFile(*s, 0);
    // The waveform takes its new name only after a successful write. Here the old name stays,
    // along with the old file's content.
    EXPECT_EQ(s.waveform().fileName, "before.wav") << c.path;
    EXPECT_EQ(ReadText(dir / "old.wav"), "old");
    EXPECT_EQ(ReadText(dir / "plain"), "a file, not a directory");
    s.toolkit.VerifyDone();
  }
}

TEST_F(WaveformFileTest, ConfirmDiscardEditsOnlyOnOkay) {
  // 0 is the Okay button. Both 1 and -1 must keep the edits, so a test for non-zero answers in the
  // code would lose work.
  for (int answer : {0, 1, -1}) {
    s.toolkit.ExpectConfirm(BoxId::DiscardEdits, answer);
    EXPECT_EQ(ConfirmDiscardEdits(s.toolkit), answer == 0) << answer;
  }
}

}  // namespace
