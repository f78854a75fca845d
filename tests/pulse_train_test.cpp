#include "synth/pulse_train.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/session.h"
#include "app/synth_rows.h"
#include "platform/canvas.h"
#include "support/fake_os.h"
#include "support/recording_text.h"
#include "support/scripted_toolkit.h"

namespace {

const Prompt kCountPrompt = PromptOf(PromptId::PointCount);
const Prompt kAmplitudePrompt = PromptOf(PromptId::Amplitude);
const Prompt kTransitionsPrompt = PromptOf(PromptId::TransitionCount);
const Prompt kFirstPrompt = PromptOf(PromptId::FirstTransition);
constexpr float kSentinel = -777.0f;

Prompt LaterPrompt(int number) { return PromptOf(PromptId::LaterTransition, number); }

// 'L' for -Vpp/2, 'H' for +Vpp/2, '?' for anything else.
std::string Levels(const float* points, int n, float amplitude) {
  std::string levels;
  for (int i = 0; i < n; ++i) {
    levels += points[i] == -0.5f * amplitude ? 'L' : points[i] == 0.5f * amplitude ? 'H' : '?';
  }
  return levels;
}

struct PulseCase {
  const char* name;
  int n;
  int transitions;
  int first;
  std::vector<int> later;  // answers to the later location requests
  const char* levels;
  std::vector<std::pair<int, int>> asked;  // (number, previous location) of each request
};

TEST(FillPulseTrain, LevelsChangeAfterEachLocation) {
  const PulseCase cases[] = {
      {"T=2 at 3 and 5", 8, 2, 3, {5}, "LLLLHHLL", {{2, 3}}},
      {"T=3 at 1, 2, 3", 8, 3, 1, {2, 3}, "LLHLHHHH", {{2, 1}, {3, 2}}},
      {"first at N-1", 8, 2, 7, {}, "LLLLLLLL", {}},
      {"first at 0 (Esc)", 8, 2, 0, {8}, "LHHHHHHH", {{2, 0}}},
      {"later at N-1 ends the changes", 8, 4, 2, {7}, "LLLHHHHH", {{2, 2}}},
      {"T=0 writes nothing", 8, 0, 3, {}, "????????", {}},
  };
  for (const PulseCase& c : cases) {
    std::vector<float> points(static_cast<size_t>(c.n + 1), kSentinel);
    std::vector<std::pair<int, int>> asked;
    std::vector<int> progress;
    size_t next = 0;
    FillPulseTrain(
        std::span<float>(points.data(), static_cast<size_t>(c.n)), c.transitions, c.first, 2.0f,
        [&](int number, int previous) {
          asked.emplace_back(number, previous);
          return next < c.later.size() ? c.later[next++] : c.n;
        },
        [&](int index) { progress.push_back(index); });
    EXPECT_EQ(Levels(points.data(), c.n, 2.0f), c.levels) << c.name;
    EXPECT_EQ(asked, c.asked) << c.name;
    EXPECT_EQ(points[static_cast<size_t>(c.n)], kSentinel) << c.name;
    if (c.transitions != 0) {
      EXPECT_EQ(progress.size(), static_cast<size_t>(c.n)) << c.name;
    }
  }
}

// A toolkit that also records where progress meters are placed.
class MeterCornerToolkit : public ScriptedToolkit {
 public:
  int OpenProgressMeter(MeterId id, int x, int y, const std::string& title, const std::string& scale) override {
    corners.emplace_back(x, y);
    return ScriptedToolkit::OpenProgressMeter(id, x, y, title, scale);
  }
  std::vector<std::pair<int, int>> corners;
};

struct PulseSession {
  PulseSession() : canvas(640, 480, Colour::White), session(toolkit, canvas, os) {
    canvas.SetTextRenderer(&text);
  }
  int LogIndex(const std::string& line) const {
    const auto& log = toolkit.Log();
    return static_cast<int>(std::find(log.begin(), log.end(), line) - log.begin());
  }
  MeterCornerToolkit toolkit;
  RecordingTextRenderer text;
  Canvas canvas;
  FakeOs os;
  Session session;
};

TEST(MakePulseTrain, AsksLaterLocationsWhileTheMeterIsUp) {
  PulseSession s;
  s.toolkit.ExpectPrompt(kCountPrompt, "8")
      .ExpectPrompt(kAmplitudePrompt, "3")
      .ExpectPrompt(kTransitionsPrompt, "2")
      .ExpectPrompt(kFirstPrompt, "3")
      .ExpectPrompt(LaterPrompt(2), "5");
  MakePulseTrain(s.session);
  const Waveform& w = s.session.waveform;
  EXPECT_EQ(w.pointCount(), 8);
  EXPECT_EQ(Levels(w.points().data(), 8, 3.0f), "LLLLHHLL");
  EXPECT_FLOAT_EQ(w.minVolts(), -1.5f);
  EXPECT_FLOAT_EQ(w.maxVolts(), 1.5f);
  EXPECT_TRUE(s.session.window.traceDrawn);
  EXPECT_EQ(s.session.window.end, 8);
  // Inside the plot's frame at its top left (79, 60 on the 640 x 480 screen),
  // clear of the status texts above and left of it.
  EXPECT_EQ(s.toolkit.corners, (std::vector<std::pair<int, int>>{{80, 61}}));
  const int open = s.LogIndex(MeterOpenLine(MeterId::PulseTrain));
  const int asked = s.LogIndex("prompt " + LaterPrompt(2).text);
  const int close = s.LogIndex("meter close");
  EXPECT_LT(open, asked);
  EXPECT_LT(asked, close);
  // The percentage divides by N - 1, so the last point reports 100.
  EXPECT_EQ(s.toolkit.Log()[static_cast<size_t>(close - 1)], "meter 100");
}

TEST(MakePulseTrain, RefusesALocationNotBeyondThePreviousOne) {
  PulseSession s;
  s.toolkit.ExpectPrompt(kCountPrompt, "8")
      .ExpectPrompt(kAmplitudePrompt, "2")
      .ExpectPrompt(kTransitionsPrompt, "3")
      .ExpectPrompt(kFirstPrompt, "3")
      .ExpectPrompt(LaterPrompt(2), "3")
      .ExpectBox(BoxId::BadTransition, 80, 61)
      .ExpectPrompt(LaterPrompt(2), std::nullopt)
      .ExpectBox(BoxId::BadTransition, 80, 61)
      .ExpectPrompt(LaterPrompt(2), "4")
      .ExpectPrompt(LaterPrompt(3), "6");
  MakePulseTrain(s.session);
  EXPECT_EQ(Levels(s.session.waveform.points().data(), 8, 2.0f), "LLLLHLLH");
}

TEST(MakePulseTrain, FirstLocationAtTheEndGivesADcWaveform) {
  PulseSession s;
  s.toolkit.ExpectPrompt(kCountPrompt, "8")
      .ExpectPrompt(kAmplitudePrompt, "2")
      .ExpectPrompt(kTransitionsPrompt, "7")
      .ExpectPrompt(kFirstPrompt, "7");
  MakePulseTrain(s.session);
  const Waveform& w = s.session.waveform;
  EXPECT_EQ(Levels(w.points().data(), 8, 2.0f), "LLLLLLLL");
  EXPECT_TRUE(w.isDc());
  EXPECT_EQ(w.amplitudeVpp(), 0.0f);
  EXPECT_EQ(w.minVolts(), -1.0f);
  EXPECT_EQ(w.maxVolts(), 0.0f);
}

TEST(MakePulseTrain, TransitionCountIsTwoToOneLessThanThePoints) {
  PulseSession s;
  s.toolkit.ExpectPrompt(kCountPrompt, "8")
      .ExpectPrompt(kAmplitudePrompt, "2")
      .ExpectPrompt(kTransitionsPrompt, "8")
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectPrompt(kTransitionsPrompt, "1")
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectPrompt(kTransitionsPrompt, "7")
      .ExpectPrompt(kFirstPrompt, "9")
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectPrompt(kFirstPrompt, "8");
  MakePulseTrain(s.session);
  EXPECT_EQ(Levels(s.session.waveform.points().data(), 8, 2.0f), "LLLLLLLL");
}

TEST(MakePulseTrain, EscAtTheTransitionCountDrawsTheOldPoints) {
  PulseSession s;
  // A waveform that is not on the screen, so the command does not clear it.
  s.session.waveform.SetPoints({0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f}, NominalAmplitude::Kept);
  s.toolkit.ExpectPrompt(kCountPrompt, "8")
      .ExpectPrompt(kAmplitudePrompt, "2")
      .ExpectPrompt(kTransitionsPrompt, std::nullopt)
      .ExpectPrompt(kFirstPrompt, std::nullopt);
  MakePulseTrain(s.session);
  const Waveform& w = s.session.waveform;
  EXPECT_EQ(w.pointCount(), 8);
  EXPECT_EQ(w.points()[7], 1.75f);
  EXPECT_EQ(w.maxVolts(), 1.75f);
  EXPECT_TRUE(s.session.window.traceDrawn);
  EXPECT_EQ(s.LogIndex(MeterOpenLine(MeterId::PulseTrain)) + 1, s.LogIndex("meter close"));
}

TEST(MakePulseTrain, EscAtCountOrAmplitudeStopsWithoutDrawing) {
  struct Case {
    std::vector<std::pair<Prompt, std::optional<std::string>>> prompts;
    int pointCount;
  };
  const Case cases[] = {{{{kCountPrompt, std::nullopt}}, 0},
                        {{{kCountPrompt, "30"}, {kAmplitudePrompt, std::nullopt}}, 0}};
  for (const Case& c : cases) {
    PulseSession s;
    const auto pixels = s.canvas.Pixels();
    for (const auto& [prompt, answer] : c.prompts) s.toolkit.ExpectPrompt(prompt, answer);
    MakePulseTrain(s.session);
    EXPECT_EQ(s.session.waveform.pointCount(), c.pointCount);
    EXPECT_FALSE(s.session.window.traceDrawn);
    EXPECT_TRUE(s.canvas.Pixels() == pixels);
    EXPECT_TRUE(s.toolkit.corners.empty());
  }
}

}  // namespace
