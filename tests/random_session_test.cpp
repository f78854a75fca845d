#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "app/session.h"
#include "files/waveform_text.h"
#include "model/edits.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "support/file_fixture.h"
#include "support/random_toolkit.h"
#include "support/recording_text.h"

// Long sessions of random menu commands answered at random, without a
// generator: after every command the waveform record must still be one the
// editor can stand on, and nothing past its point count may have changed.

namespace {

// The machine's file services shut in one directory: it is the current
// directory, relative names lie in it, and every other path (or one that
// climbs out with "..") is treated as missing or not writable.
class SandboxOs : public FakeOs {
 public:
  explicit SandboxOs(std::string directory) : directory_(std::move(directory)) {}
  std::string CurrentDirectory() override { return directory_; }
  std::optional<std::vector<std::string>> ListPlainFiles(const std::string& directory) override {
    const std::optional<std::string> path = Inside(directory);
    return path ? FakeOs::ListPlainFiles(*path) : std::nullopt;
  }
  bool FileExists(const std::string& path) override {
    const std::optional<std::string> inside = Inside(path);
    return inside && FakeOs::FileExists(*inside);
  }
  std::optional<std::string> ReadFile(const std::string& path) override {
    const std::optional<std::string> inside = Inside(path);
    return inside ? FakeOs::ReadFile(*inside) : std::nullopt;
  }
  std::string WriteFileReplacingInPieces(const std::string& path, const ContentPieces& pieces) override {
    const std::optional<std::string> inside = Inside(path);
    return inside ? FakeOs::WriteFileReplacingInPieces(*inside, pieces) : "outside the test directory";
  }

 private:
  std::optional<std::string> Inside(const std::string& path) const {
    const std::string full = path.empty() ? directory_ : path[0] == '/' ? path : directory_ + "/" + path;
    if (full.find("/..") != std::string::npos) return std::nullopt;
    if (full != directory_ && full.rfind(directory_ + "/", 0) != 0) return std::nullopt;
    return full;
  }
  std::string directory_;
};

const std::vector<std::string> kFileNames = {"a.wav",     "b.wav",     "long.wav", "cut.wav", "flipped.wav",
                                             "empty.wav", "words.wav", "cmds.asc", "new.wav", "saved.wav"};

// Waveform files as saved, cut short, with a byte changed, empty or of
// words, from the seed.
void WriteFiles(const TempDir& directory, std::mt19937& random) {
  const auto below = [&random](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
  const auto saved = [&](int count) {
    Waveform waveform;
    waveform.Resize(count);
    waveform.SetAmplitude(static_cast<float>(below(1000)) / 100.0f);
    waveform.sampleRate = static_cast<float>(1 + below(40000));
    waveform.triggerSource = static_cast<std::int16_t>(below(7));
    std::string text = FormatHeader(waveform, count);
    for (int i = 0; i < count; ++i) text += FormatPoint(static_cast<float>(below(10001) - 5000) / 1000.0f);
    return text;
  };
  WriteText(directory / "a.wav", saved(8));
  WriteText(directory / "b.wav", saved(1000));
  WriteText(directory / "long.wav", saved(MaxPoints));
  const std::string cut = saved(500);
  WriteText(directory / "cut.wav", cut.substr(0, static_cast<std::size_t>(below(static_cast<int>(cut.size())))));
  std::string flipped = saved(300);
  flipped[static_cast<std::size_t>(below(static_cast<int>(flipped.size())))] = "9-.eX \n"[below(7)];
  WriteText(directory / "flipped.wav", flipped);
  WriteText(directory / "empty.wav", "");
  WriteText(directory / "words.wav", "1000 0 1 0 nan inf -inf 1e39 -1e39 0x10\n");
  WriteText(directory / "cmds.asc", "*IDN? FUNC5\n");
}

// The invariants of the waveform record.
void CheckWaveform(const Waveform& waveform, PlotWindow window) {
  const int n = waveform.pointCount();
  ASSERT_TRUE(n == 0 || (n >= MinPoints && n <= MaxPoints)) << "point count " << n;
  if (n == 0) {
    EXPECT_EQ(window.first, 0);
    EXPECT_EQ(window.end, 0);
  } else {
    EXPECT_TRUE(0 <= window.first && window.first < window.end && window.end <= n)
        << "window " << window.first << ".." << window.end << " of " << n;
    EXPECT_GE(window.end - window.first, MinPoints);
    const auto [lowest, highest] = std::minmax_element(waveform.points().begin(), waveform.points().begin() + n);
    const float low = ClampNearZero(*lowest);
    const float high = ClampNearZero(*highest);
    EXPECT_LE(waveform.minVolts(), waveform.maxVolts());
    if (low != high) {
      EXPECT_FALSE(waveform.isDc());
      EXPECT_EQ(waveform.minVolts(), low);
      EXPECT_EQ(waveform.maxVolts(), high);
    } else {
      // A constant waveform is DC, from 0 V to its level.
      EXPECT_TRUE(waveform.isDc());
      EXPECT_EQ(waveform.amplitudeVpp(), 0.0f);
      EXPECT_EQ(waveform.minVolts(), std::min(low, 0.0f));
      EXPECT_EQ(waveform.maxVolts(), std::max(low, 0.0f));
    }
  }
  // The generator settings stay within what the generator takes.
  EXPECT_GE(waveform.amplitudeVpp(), 0.0f);
  EXPECT_TRUE(waveform.sampleRate >= 0.001f && waveform.sampleRate <= 40000000.0f) << waveform.sampleRate;
  EXPECT_TRUE(waveform.triggerSource >= TriggerLine && waveform.triggerSource <= TriggerNone);
  EXPECT_TRUE(waveform.triggerRate >= 0.001 && waveform.triggerRate <= 10000.0) << waveform.triggerRate;
}

// One enabled menu pick other than File / Quit, as the menu bar offers them.
std::pair<int, int> RandomPick(const MenuBar& bar, RandomToolkit& toolkit) {
  for (;;) {
    const int menu = toolkit.Below(static_cast<int>(bar.entries.size()));
    const MenuEntry& entry = bar.entries[menu];
    if (!entry.enabled) continue;
    if (!entry.hasPulldown) return {menu, -1};
    const int item = toolkit.Below(static_cast<int>(entry.items.size()));
    if (!entry.items[item].enabled || (menu == FileMenu && item == 3)) continue;
    return {menu, item};
  }
}

class RandomSession : public testing::TestWithParam<unsigned> {};

TEST_P(RandomSession, EveryCommandLeavesAValidWaveform) {
  constexpr int kCommands = 2500;
  TempDir directory;
  std::mt19937 random(GetParam());
  WriteFiles(directory, random);
  RandomToolkit toolkit(GetParam(), directory.Path(), kFileNames);
  RecordingTextRenderer text;
  Canvas canvas(640, 480, Colour::White);
  canvas.SetTextRenderer(&text);
  SandboxOs os(directory.Path());
  Session session(toolkit, canvas, os);
  StartUp(session);

  int ran = 0;
  for (; ran < kCommands && !testing::Test::HasFatalFailure(); ++ran) {
    UpdateMenuStates(session);
    const auto [menu, item] = RandomPick(session.shell.menuBar, toolkit);
    SCOPED_TRACE("command " + std::to_string(ran) + ": menu " + std::to_string(menu) + " item " +
                 std::to_string(item));
    toolkit.StartCommand();
    DispatchCommand(session, menu, item);
    CheckWaveform(session.waveform, session.window);
    ASSERT_EQ(toolkit.OpenForms(), 0);
    ASSERT_EQ(toolkit.OpenWaitBoxes(), 0);
    ASSERT_EQ(toolkit.OpenMeters(), 0);
    ASSERT_TRUE(toolkit.Misuses().empty()) << toolkit.Misuses().front();
    if (HasFailure()) break;
  }
  EXPECT_EQ(ran, kCommands);
  RecordProperty("commands", ran);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSession, testing::Range(1u, 9u));

}  // namespace
