/*
 * Checks the waveform shapes at two levels: the raw fills that write into a span of floats, and
 * the commands that ask for their numbers, fill, scale and draw. The fills are compared with
 * worked values and closed forms, and run between guard areas to catch stray writes. The commands
 * run in a scripted session: the expected prompts and answers are queued first, then the command
 * is called, and the waveform, the window state and the toolkit's log are read afterwards. That
 * log is also how the tests see which meters opened, and in what order.
 */
#include "synth/shapes.h"
#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/synth_rows.h"
#include "display/plot.h"
#include "synth/shape_fill.h"
#include "support/test_session.h"

namespace {

// The prompts come from the text catalogue by id, so a change of wording there needs no change
// here. The damped sine has its own period prompt, and the scripts must name the right one.
const Prompt kCountPrompt = PromptOf(PromptId::PointCount);
const Prompt kPeriodsPrompt = PromptOf(PromptId::PeriodCount);
const Prompt kDampedPeriodsPrompt = PromptOf(PromptId::DampedPeriodCount);
const Prompt kAmplitudePrompt = PromptOf(PromptId::Amplitude);
const Prompt kExpPrompt = PromptOf(PromptId::ExponentB);
const Prompt kDampedPrompt = PromptOf(PromptId::DampedSineB);
// Marks points that have not been written. The fills in these tests do not produce this value, and
// a float holds it exactly, so it can be compared with ==.
constexpr float kSentinel = -777.0f;

using Command = void (*)(Session&);
using Answer = std::optional<std::string>;

// Shows nothing and answers value + 1, the same answer that the recording callback in
// NeverTouchesPointsOutsideTheWaveform gives.
int NoProgress(int value) { return value + 1; }

std::vector<std::string> MeterOpenings(const ScriptedToolkit& toolkit) {
  std::vector<std::string> opened;
  for (const std::string& line : toolkit.Log()) {
    // rfind with position 0 matches only at the start of the line. The order of the log is kept,
    // so the front of the result is the meter opened first.
    if (line.rfind("meter open ", 0) == 0) opened.push_back(line);
  }
  return opened;
}

int LogIndex(const ScriptedToolkit& toolkit, const std::string& line) {
  const auto& log = toolkit.Log();
  // Gives the index of the first match, or the log's size when the line is not there.
  return static_cast<int>(std::find(log.begin(), log.end(), line) - log.begin());
}

// --- The raw generators ---

struct RawCase {
  const char* name;
  std::function<void(std::span<float>)> fill;
  std::vector<float> expected;  // its size is the point count
};

TEST(ShapeFill, WorkedExamples) {
  // The plain sine spreads its periods over N - 1 steps, so 9 points with 2 periods end on a zero;
  // the damped sine spreads them over N, so 8 points stop one step short of it. The square with 10
  // points and 2 periods has a period of 5 and is low while 2x < 5, that is for x = 0, 1 and 2:
  // three low points, then two high ones at half the amplitude of 4.
  const RawCase cases[] = {
      {"sine N=9 P=2", [](std::span<float> p) { FillSine(p, 2, NoProgress); }, {0, 1, 0, -1, 0, 1, 0, -1, 0}},
      {"square N=10 P=2", [](std::span<float> p) { FillSquare(p, 2, 4.0f, NoProgress); },
       {-2, -2, -2, 2, 2, -2, -2, -2, 2, 2}},
      {"saw N=8 P=2", [](std::span<float> p) { FillSaw(p, 2, NoProgress); }, {0, 1, 2, 3, 0, 1, 2, 3}},
      {"triangle N=8 P=2", [](std::span<float> p) { FillTriangle(p, 2, NoProgress); }, {0, 1, 2, 1, 0, 1, 2, 1}},
      {"exponential b=0", [](std::span<float> p) { FillExponential(p, 0.0, NoProgress); },
       std::vector<float>(8, 1.0f)},
      {"damped sine b=0 N=8 P=2", [](std::span<float> p) { FillDampedSine(p, 2, 0.0, NoProgress); },
       {0, 1, 0, -1, 0, 1, 0, -1}},
  };
  for (const RawCase& c : cases) {
    // Starting from the sentinel makes a point that the fill skipped fail, even where 0 is
    // expected.
    std::vector<float> points(c.expected.size(), kSentinel);
    c.fill(points);
    for (size_t i = 0; i < points.size(); ++i) EXPECT_NEAR(points[i], c.expected[i], 1e-6) << c.name << " " << i;
  }
}

TEST(ShapeFill, SineUsesTheProgramsPi) {
  // The last point is sin(4 pi) with pi = 3.14159265359: about 8.3e-13, not 0.
  std::vector<float> points(9);
  FillSine(points, 2, NoProgress);
  // EXPECT_FLOAT_EQ compares relative to the size of the values. A pi in full double precision
  // would give about -4.9e-16 here, which is just as good a zero but would fail, so this line ties
  // the fill to the shorter constant.
  EXPECT_FLOAT_EQ(points[8], static_cast<float>(std::sin(8 * (2.0 / 8) * 2.0 * 3.14159265359)));
  EXPECT_NE(points[8], 0.0f);
}

// When the period count divides the point count, each shape has a closed
// form per offset x = i mod L.
TEST(ShapeFill, DividingPeriodsFollowTheClosedForm) {
  struct Case {
    int n;
    int periods;
  };
  // The period count divides the point count in each case, so length is exact. 16300/4075 gives
  // periods of 4 points, the shortest that the commands accept; 16300/100 gives the odd length
  // 163, where the square is low for 82 points and high for 81.
  for (const Case c : {Case{8, 1}, Case{8, 2}, Case{10, 2}, Case{16300, 100}, Case{16300, 4075}}) {
    const int length = c.n / c.periods;
    // saw and triangle are copied from square only to get its size; the fills below write their
    // contents.
    std::vector<float> square(static_cast<size_t>(c.n)), saw(square), triangle(square);
    FillSquare(square, c.periods, 2.0f, NoProgress);
    FillSaw(saw, c.periods, NoProgress);
    FillTriangle(triangle, c.periods, NoProgress);
    for (int i = 0; i < c.n; ++i) {
      const int x = i % length;
      const size_t k = static_cast<size_t>(i);
      EXPECT_EQ(square[k], 2 * x < length ? -1.0f : 1.0f) << c.n << "/" << c.periods << " at " << i;
      EXPECT_EQ(saw[k], static_cast<float>(x)) << c.n << "/" << c.periods << " at " << i;
      // The triangle climbs by 1 per point and comes down the same way. With length 5 it runs 0,
      // 1, 2, 2, 1, so an odd length has two equal top points. The values are whole numbers that a
      // float holds exactly, hence EXPECT_EQ.
      EXPECT_EQ(triangle[k], static_cast<float>(std::min(x, length - x))) << c.n << "/" << c.periods << " at " << i;
    }
  }
}

// Non-dividing period counts step by slightly less than a point: every point
// is still written, nothing beside the waveform is touched, and the progress
// stays within the point count.
TEST(ShapeFill, NeverTouchesPointsOutsideTheWaveform) {
  struct Case {
    int n;
    int periods;
  };
  using Fill = void (*)(std::span<float>, int, const ShapeProgress&);
  // FillSquare also takes an amplitude, so a lambda without captures wraps it to fit the Fill
  // signature. The names below follow the same order.
  const Fill fills[] = {[](std::span<float> p, int k, const ShapeProgress& g) { FillSquare(p, k, 2.0f, g); },
                        FillSaw, FillTriangle};
  const char* names[] = {"square", "saw", "triangle"};
  // Points kept on each side of the waveform, so that a write slightly outside it lands in the
  // buffer, where the test can see it.
  constexpr int kGuard = 64;
  for (const Case c : {Case{8, 1}, Case{8, 2}, Case{11, 2}, Case{13, 3}, Case{16300, 3}, Case{16300, 7},
                       Case{16300, 4073}, Case{16300, 4074}}) {
    for (int f = 0; f < 3; ++f) {
      std::vector<float> buffer(static_cast<size_t>(c.n + 2 * kGuard), kSentinel);
      int highest = 0;
      // The fill is given only the middle part of the buffer, while the callback records the
      // highest progress value it was passed.
      fills[f](std::span<float>(buffer.data() + kGuard, static_cast<size_t>(c.n)), c.periods,
               [&](int value) {
                 highest = std::max(highest, value);
                 return value + 1;
               });
      const std::string what = std::string(names[f]) + " " + std::to_string(c.n) + "/" + std::to_string(c.periods);
      for (int i = 0; i < kGuard; ++i) {
        // ASSERT rather than EXPECT: one stray write ends the test instead of being reported again
        // for each guard point.
        ASSERT_EQ(buffer[static_cast<size_t>(i)], kSentinel) << what << " before the waveform";
        ASSERT_EQ(buffer[static_cast<size_t>(kGuard + c.n + i)], kSentinel) << what << " after the waveform";
      }
      const auto first = buffer.begin() + kGuard;
      EXPECT_EQ(std::count(first, first + c.n, kSentinel), 0) << what << " left a point unwritten";
      EXPECT_LE(highest, c.n) << what;
    }
  }
}

// --- The commands ---

struct CommandCase {
  const char* name;
  Command command;
  std::vector<std::pair<Prompt, Answer>> prompts;  // after the point count
  std::string count;
  MeterId meter;
  std::vector<float> expected;
  int isDc;
  bool scaled = true;  // false: the raw extremes were equal, no scaling ran
};

TEST(ShapeCommands, WorkedExamplesThroughTheirPrompts) {
  // The commands centre the shape on 0 and scale it to the amplitude, peak to peak: the raw saw 0
  // to 3 with amplitude 3 becomes -1.5 to 1.5, and the raw triangle 0 to 2 with amplitude 2
  // becomes -1 to 1. Esc at the exponential's coefficient does not stop the command; it gives the
  // same result as the answer 0. The damped sine runs under the exponential's meter.
  const CommandCase cases[] = {
      {"sine", MakeSine, {{kPeriodsPrompt, "2"}, {kAmplitudePrompt, "2"}}, "9", MeterId::Sine,
       {0, 1, 0, -1, 0, 1, 0, -1, 0}, 0},
      {"square", MakeSquare, {{kPeriodsPrompt, "2"}, {kAmplitudePrompt, "4"}}, "10",
       MeterId::Square, {-2, -2, -2, 2, 2, -2, -2, -2, 2, 2}, 0},
      {"saw", MakeSaw, {{kPeriodsPrompt, "2"}, {kAmplitudePrompt, "3"}}, "8",
       MeterId::Saw, {-1.5, -0.5, 0.5, 1.5, -1.5, -0.5, 0.5, 1.5}, 0},
      {"triangle", MakeTriangle, {{kPeriodsPrompt, "2"}, {kAmplitudePrompt, "2"}}, "8",
       MeterId::Triangle, {-1, 0, 1, 0, -1, 0, 1, 0}, 0},
      {"exponential b=0", MakeExponential, {{kAmplitudePrompt, "5"}, {kExpPrompt, "0"}}, "8", MeterId::Exponential,
       std::vector<float>(8, 0.0f), 1},
      {"exponential Esc at b", MakeExponential, {{kAmplitudePrompt, "5"}, {kExpPrompt, std::nullopt}}, "8",
       MeterId::Exponential, std::vector<float>(8, 0.0f), 1},
      {"damped sine b=0", MakeDampedSine, {{kDampedPeriodsPrompt, "2"}, {kAmplitudePrompt, "2"}, {kDampedPrompt, "0"}},
       "16", MeterId::Exponential,
       {0, 0.7071068f, 1, 0.7071068f, 0, -0.7071068f, -1, -0.7071068f, 0, 0.7071068f, 1, 0.7071068f, 0,
        -0.7071068f, -1, -0.7071068f},
       0},
      // Strong damping on few points: both raw extremes fall in the near-zero
      // band, so the waveform counts as DC and keeps its raw values.
      {"damped sine inside the band", MakeDampedSine,
       {{kDampedPeriodsPrompt, "2"}, {kAmplitudePrompt, "2"}, {kDampedPrompt, "-50"}}, "8", MeterId::Exponential,
       {0, static_cast<float>(std::sin(2.0 / 8 * 2.0 * 3.14159265359) * std::exp(-50.0 / 8)), 0, 0, 0, 0, 0, 0},
       1,
       false},
  };
  for (const CommandCase& c : cases) {
    TestSession s;
    s.toolkit.ExpectPrompt(kCountPrompt, c.count);
    // Queued after the point count, which each command asks first; the rest must stand in the
    // order in which the command asks.
    for (const auto& [prompt, answer] : c.prompts) s.toolkit.ExpectPrompt(prompt, answer);
    c.command(*s);
    const Waveform& w = s.waveform();
    // Has to stop the test on a mismatch, because the loop below indexes the points by the
    // expected size.
    ASSERT_EQ(w.pointCount(), static_cast<int>(c.expected.size())) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(w.points()[i], c.expected[i], 1e-6) << c.name << " " << i;
    EXPECT_EQ(w.isDc(), c.isDc) << c.name;
    EXPECT_TRUE(s->window.traceDrawn) << c.name;
    EXPECT_EQ(s->window.first, 0) << c.name;
    // The window shows the whole new waveform, from point 0 up to but not including the point
    // count.
    EXPECT_EQ(s->window.end, w.pointCount()) << c.name;
    // Holds for the exponential too, although its result starts at 0 instead of being centred.
    EXPECT_FALSE(w.unipolarScaling) << c.name;
    const std::vector<std::string> meters = MeterOpenings(s.toolkit);
    ASSERT_FALSE(meters.empty()) << c.name;
    EXPECT_EQ(meters.front(), MeterOpenLine(c.meter)) << c.name;
    // Filling opens the shape's own meter and scaling opens a second one. The damped sine that
    // counts as DC is not scaled, so it has just the first.
    ASSERT_EQ(meters.size(), c.scaled ? 2u : 1u) << c.name;
    if (c.scaled) {
      EXPECT_EQ(meters.back(), MeterOpenLine(MeterId::ScaleToAmplitude)) << c.name;
    }
  }
}

TEST(ShapeCommands, ExponentialSpansZeroToAmplitude) {
  // The sign of the coefficient sets the direction: 50 rises from 0 to 4 V, -50 falls from 4 V to
  // 0. Either way the result is not centred, so the minimum is 0 and the maximum is the full
  // amplitude.
  for (const char* b : {"50", "-50"}) {
    TestSession s;
    s.toolkit.ExpectPrompt(kCountPrompt, "100").ExpectPrompt(kAmplitudePrompt, "4").ExpectPrompt(kExpPrompt, b);
    MakeExponential(*s);
    const Waveform& w = s.waveform();
    const bool rising = b[0] != '-';
    EXPECT_NEAR(w.points()[rising ? 0 : 99], 0.0f, 1e-6) << b;
    EXPECT_FLOAT_EQ(w.points()[rising ? 99 : 0], 4.0f) << b;
    for (int i = 1; i < 100; ++i) {
      // Equal neighbours pass; only a step in the wrong direction fails.
      EXPECT_TRUE(rising ? w.points()[i] >= w.points()[i - 1] : w.points()[i] <= w.points()[i - 1]) << b << " " << i;
    }
    EXPECT_EQ(w.minVolts(), 0.0f) << b;
    EXPECT_FLOAT_EQ(w.maxVolts(), 4.0f) << b;
    EXPECT_FLOAT_EQ(w.amplitudeVpp(), 4.0f) << b;
  }
}

TEST(ShapeCommands, AskTheCoefficientBeforeTheMeterOpens) {
  TestSession s;
  s.toolkit.ExpectPrompt(kCountPrompt, "8").ExpectPrompt(kAmplitudePrompt, "1").ExpectPrompt(kExpPrompt, "3");
  MakeExponential(*s);
  EXPECT_LT(LogIndex(s.toolkit, "prompt " + kExpPrompt.text),
            LogIndex(s.toolkit, MeterOpenLine(MeterId::Exponential)));
}

TEST(ShapeCommands, PeriodPromptsAcceptAQuarterOfThePoints) {
  struct Case {
    Command command;
    Prompt prompt;
    const char* count;
    const char* refused;
    const char* accepted;
  };
  // The limit is the point count divided by 4: 8 points allow 2 periods, 100 allow 25 and 16300
  // allow 4075, and one more is refused. The last row tries the lower end, where 0 is refused.
  const Case cases[] = {
      {MakeSine, kPeriodsPrompt, "8", "3", "2"},
      {MakeTriangle, kPeriodsPrompt, "16300", "4076", "4075"},
      {MakeDampedSine, kDampedPeriodsPrompt, "100", "26", "25"},
      {MakeDampedSine, kDampedPeriodsPrompt, "16300", "0", "1000"},
  };
  for (const Case& c : cases) {
    TestSession s;
    // A refused number brings up the box and then the same prompt again. Esc at the amplitude then
    // ends the command, which works because a new session has no stored amplitude to go on with.
    s.toolkit.ExpectPrompt(kCountPrompt, c.count)
        .ExpectPrompt(c.prompt, c.refused)
        .ExpectBox(BoxId::IntegerOutOfRange)
        .ExpectPrompt(c.prompt, c.accepted)
        .ExpectPrompt(kAmplitudePrompt, std::nullopt);
    c.command(*s);
    if (c.command != MakeDampedSine) {
      EXPECT_EQ(s->synth.periodCount, std::stoi(c.accepted));
    }
  }
}

struct EscCase {
  const char* name;
  Command command;
  std::vector<std::pair<Prompt, Answer>> prompts;
  int pointCount;
  // The period count expected afterwards. It is not put back as the point count is: Esc at the
  // amplitude leaves the 3 that was already answered.
  int periodCount;
};

// Esc stops a command with no redraw; the point count is put back (here:
// empty) and the points stay as they were.
TEST(ShapeCommands, EscStopsWithoutDrawing) {
  const EscCase cases[] = {
      {"point count", MakeSaw, {{kCountPrompt, std::nullopt}}, 0, 0},
      {"periods", MakeSquare, {{kCountPrompt, "16"}, {kPeriodsPrompt, std::nullopt}}, 0, 0},
      {"amplitude", MakeSine, {{kCountPrompt, "20"}, {kPeriodsPrompt, "3"}, {kAmplitudePrompt, std::nullopt}}, 0, 3},
      {"damped periods", MakeDampedSine, {{kCountPrompt, "40"}, {kDampedPeriodsPrompt, std::nullopt}}, 0, 0},
      {"exponential amplitude", MakeExponential, {{kCountPrompt, "12"}, {kAmplitudePrompt, std::nullopt}}, 0, 0},
  };
  for (const EscCase& c : cases) {
    TestSession s;
    // A copy taken before the command runs, so that it can be compared with the canvas afterwards.
    const auto pixels = s.canvas.Pixels();
    for (const auto& [prompt, answer] : c.prompts) s.toolkit.ExpectPrompt(prompt, answer);
    c.command(*s);
    EXPECT_EQ(s.waveform().pointCount(), c.pointCount) << c.name;
    EXPECT_EQ(s->synth.periodCount, c.periodCount) << c.name;
    EXPECT_FALSE(s->window.traceDrawn) << c.name;
    EXPECT_TRUE(s.canvas.Pixels() == pixels) << c.name << ": something was drawn";
    // The prompts come before the fill, so a cancelled command has not opened a meter either.
    EXPECT_TRUE(MeterOpenings(s.toolkit).empty()) << c.name;
  }
}

TEST(ShapeCommands, OpeningStepErasesAndClearsADrawnWaveform) {
  TestSession s;
  InstallWaveform(*s, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9.0f);
  s.waveform().fileName = "old.wav";
  // The trace has to be drawn first, because the clearing depends on it. The next test has no
  // trace, and there the stored amplitude survives.
  s->view.DrawPoints(0, 10);
  s.toolkit.ExpectPrompt(kCountPrompt, std::nullopt);
  MakeTriangle(*s);
  const Waveform& w = s.waveform();
  // The old waveform is cleared before the point count is asked, so Esc at that prompt does not
  // bring its 10 points back.
  EXPECT_EQ(w.pointCount(), 0);
  EXPECT_FALSE(s->window.traceDrawn);
  EXPECT_EQ(w.amplitudeVpp(), 0.0f);
  // The blanks after the name are part of the stored text and count in the comparison.
  EXPECT_EQ(w.fileName, "new.wav     ");
  // No trace colour is left on the screen.
  EXPECT_EQ(std::count(s.canvas.Pixels().begin(), s.canvas.Pixels().end(), Colour::LightRed), 0);
}

TEST(ShapeCommands, KeepTheStoredAmplitudeWhenItsPromptIsCancelled) {
  // With no trace on the screen nothing is cleared, so the amplitude of the
  // last waveform still stands and the command goes on with it.
  TestSession s;
  s.waveform().SetAmplitude(2.0f);
  s.toolkit.ExpectPrompt(kCountPrompt, "8")
      .ExpectPrompt(kPeriodsPrompt, "2")
      .ExpectPrompt(kAmplitudePrompt, std::nullopt);
  MakeSaw(*s);
  // The raw saw runs from 0 to 3 over 4 points. Scaled to the stored 2 V peak to peak it runs from
  // -1 to 1, so point 3, the top of the first period, is 1.
  EXPECT_FLOAT_EQ(s.waveform().points()[3], 1.0f);
  EXPECT_TRUE(s->window.traceDrawn);
}

TEST(ShapeCommands, MetersUpdateOnlyOnChange) {
  TestSession s;
  // Far more points than percent steps, so a meter that was updated for each point would log the
  // same percentage many times over.
  s.toolkit.ExpectPrompt(kCountPrompt, "16300").ExpectPrompt(kPeriodsPrompt, "7").ExpectPrompt(kAmplitudePrompt, "1");
  MakeSquare(*s);
  std::vector<int> percents;
  for (const std::string& line : s.toolkit.Log()) {
    // Stops at the first close, so only the square's own meter is read. The scaling meter opens
    // later and would start again from a low value.
    if (line == "meter close") break;
    // Takes the lines that hold a percentage and passes over the opening line; substr(6) drops the
    // word "meter" and its blank.
    if (line.rfind("meter ", 0) == 0 && line.rfind("meter open", 0) != 0) percents.push_back(std::stoi(line.substr(6)));
  }
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.front(), 0);
  EXPECT_EQ(percents.back(), 100);
  EXPECT_LE(percents.size(), 101u);
  // Strictly rising values mean that no percentage is shown twice. From 0 to 100 that allows at
  // most 101 updates.
  for (size_t i = 1; i < percents.size(); ++i) EXPECT_GT(percents[i], percents[i - 1]);
}

}  // namespace
