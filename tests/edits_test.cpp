#include "model/edits.h"
#include "core/text_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/command_loop.h"
#include "app/edit_rows.h"
#include "app/menu_table.h"
#include "display/plot.h"
#include "model/progress_meter.h"
#include "platform/toolkit.h"
#include "support/test_session.h"

namespace {

const Prompt kAmplitudePrompt = PromptOf(PromptId::Amplitude);
const Prompt kLevelPrompt = PromptOf(PromptId::SegmentLevel);

Prompt StartPrompt(int max) { return PromptOf(PromptId::SegmentStart, max); }

Prompt LengthPrompt(int max) { return PromptOf(PromptId::SegmentLength, max); }

// The meter entries of a toolkit log, in order.
std::vector<std::string> MeterLog(const ScriptedToolkit& toolkit) {
  std::vector<std::string> meters;
  for (const std::string& line : toolkit.Log()) {
    if (line.rfind("meter", 0) == 0) meters.push_back(line);
  }
  return meters;
}

std::vector<float> Ramp(int n, float from, float to) {
  std::vector<float> points(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) points[static_cast<size_t>(i)] = from + (to - from) * i / (n - 1);
  return points;
}

TEST(ScaleToAmplitude, CentresOrMapsOntoZeroToAmplitude) {
  struct Case {
    std::vector<float> points;
    bool unipolar;
    float amplitude;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {Ramp(8, 0.0f, 1.0f), false, 4.0f, Ramp(8, -2.0f, 2.0f)},
      {Ramp(8, 0.0f, 1.0f), true, 4.0f, Ramp(8, 0.0f, 4.0f)},
      {Ramp(9, -3.0f, 5.0f), false, 0.01f, Ramp(9, -0.005f, 0.005f)},
      {Ramp(9, 5.0f, 1.0f), true, 10.0f, Ramp(9, 10.0f, 0.0f)},
  };
  for (const Case& c : cases) {
    TestSession s;
    InstallWaveform(*s, c.points, c.amplitude);
    s.waveform().unipolarScaling = c.unipolar;
    ScaleToAmplitude(s.waveform(), s.toolkit);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(s.waveform().points()[i], c.expected[i], 1e-6 * c.amplitude) << i;
    }
    EXPECT_FALSE(s.waveform().unipolarScaling);
    EXPECT_FLOAT_EQ(s.waveform().maxVolts() - s.waveform().minVolts(), c.amplitude);
  }
}

TEST(ScaleToAmplitude, FeedsItsMeterOnlyWhenThePercentChanges) {
  TestSession s;
  InstallWaveform(*s, Ramp(8, 0.0f, 1.0f), 4.0f);
  ScaleToAmplitude(s.waveform(), s.toolkit);
  const std::vector<std::string> expected = {MeterOpenLine(MeterId::ScaleToAmplitude),
                                             "meter 0", "meter 13", "meter 25", "meter 38", "meter 50",
                                             "meter 63", "meter 75", "meter 88", "meter close"};
  EXPECT_EQ(MeterLog(s.toolkit), expected);
}

TEST(ScaleToAmplitude, LeavesAFlatWaveformAlone) {
  TestSession s;
  // Points inside the near-zero band: both extremes are 0 V.
  InstallWaveform(*s, std::vector<float>(8, 0.003f), 4.0f);
  s.waveform().unipolarScaling = true;
  ScaleToAmplitude(s.waveform(), s.toolkit);
  EXPECT_EQ(s.waveform().points()[3], 0.003f);
  EXPECT_TRUE(s.waveform().unipolarScaling);
  EXPECT_TRUE(MeterLog(s.toolkit).empty());
}

TEST(ProgressMeter, PassesOnEachChangedPercentOnce) {
  TestSession s;
  {
    ProgressMeter meter(s.toolkit, MeterId::Square);
    for (int i = 0; i < 300; ++i) meter.Show(i, 300);
  }
  const std::vector<std::string> log = MeterLog(s.toolkit);
  ASSERT_EQ(log.front(), MeterOpenLine(MeterId::Square));
  EXPECT_EQ(log.back(), "meter close");
  std::vector<std::string> expected;
  for (int p = 0; p <= 100; ++p) expected.push_back("meter " + std::to_string(p));
  EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end() - 1), expected);
}

// Whatever order the steps come in, the meter passes on exactly the changes
// of MulDivRound (step, 100, total).
TEST(ProgressMeter, AgreesWithTheRoundedPercentForAnyStepOrder) {
  for (int total : {1, 7, 8, 199, 200, 201, 16299, 16300}) {
    std::vector<int> steps;
    for (int i = 0; i < total; ++i) steps.push_back(i);
    unsigned seed = 12345;
    for (int i = 0; i < 500; ++i) {
      seed = seed * 1103515245u + 12345u;
      steps.push_back(static_cast<int>(seed % static_cast<unsigned>(total + 11)) - 5);
    }
    for (int i = total + 5; i >= -5; i -= 3) steps.push_back(i);
    TestSession s;
    std::vector<std::string> expected;
    int last = 1;
    {
      ProgressMeter meter(s.toolkit, MeterId::Square);
      for (int step : steps) {
        meter.Show(step, total);
        const int percent = MulDivRound(step, 100, total);
        if (percent != last) expected.push_back("meter " + std::to_string(percent));
        last = percent;
      }
    }
    const std::vector<std::string> log = MeterLog(s.toolkit);
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end() - 1), expected) << total;
  }
}

// Blocks of steps shown at once pass on what the steps one by one do.
TEST(ProgressMeter, StepsInBlocksShowWhatStepsOneByOneShow) {
  for (int total : {1, 7, 8, 199, 16300}) {
    for (int block : {1, 3, 512}) {
      TestSession single;
      TestSession blocks;
      {
        ProgressMeter meter(single.toolkit, MeterId::Square);
        for (int step = 0; step < total; ++step) meter.Show(step, total);
      }
      {
        ProgressMeter meter(blocks.toolkit, MeterId::Square);
        for (int first = 0; first < total; first += block) {
          meter.ShowSteps(first, std::min(first + block, total), total);
        }
      }
      EXPECT_EQ(MeterLog(blocks.toolkit), MeterLog(single.toolkit)) << total << " in blocks of " << block;
    }
  }
}

TEST(PromptAmplitude, StoresAnAcceptedValueOnly) {
  TestSession s;
  s.waveform().SetAmplitude(3.0f);
  s.toolkit.ExpectPrompt(kAmplitudePrompt, std::nullopt);
  EXPECT_FALSE(PromptAmplitude(s.waveform(), s.toolkit));
  EXPECT_EQ(s.waveform().amplitudeVpp(), 3.0f);

  s.toolkit.ExpectPrompt(kAmplitudePrompt, "10.5")
      .ExpectBox(BoxId::RealOutOfRange)
      .ExpectPrompt(kAmplitudePrompt, ".01");
  EXPECT_TRUE(PromptAmplitude(s.waveform(), s.toolkit));
  EXPECT_FLOAT_EQ(s.waveform().amplitudeVpp(), 0.01f);
}

struct SegmentCase {
  const char* name;
  std::optional<std::string> start;
  int lengthMax;  // the bound the length prompt shows
  std::optional<std::string> length;
  std::optional<std::string> level;
  int first;  // points first .. first+count-1 take the level
  int count;
  float levelVolts;
};

TEST(SetSegmentDc, AsksThreeValuesAndFillsTheSegment) {
  const SegmentCase cases[] = {
      {"end of waveform", "90", 10, "10", "5.0", 90, 10, 5.0f},
      {"inside", "3", 97, "4", "-2.5", 3, 4, -2.5f},
      {"Esc at the level gives 0 V", "50", 50, "1", std::nullopt, 50, 1, 0.0f},
      {"Esc everywhere fills nothing", std::nullopt, 100, std::nullopt, std::nullopt, 0, 0, 0.0f},
  };
  for (const SegmentCase& c : cases) {
    TestSession s;
    const std::vector<float> before = Ramp(100, 1.0f, 2.0f);
    InstallWaveform(*s, before, 1.0f);
    s.toolkit.ExpectPrompt(StartPrompt(99), c.start)
        .ExpectPrompt(LengthPrompt(c.lengthMax), c.length)
        .ExpectPrompt(kLevelPrompt, c.level);
    SetSegmentDc(s.waveform(), s.toolkit, s->marks.selection);
    for (int i = 0; i < 100; ++i) {
      const bool inside = i >= c.first && i < c.first + c.count;
      EXPECT_EQ(s.waveform().points()[i], inside ? c.levelVolts : before[static_cast<size_t>(i)])
          << c.name << " point " << i;
    }
    EXPECT_EQ(MeterLog(s.toolkit).front(), MeterOpenLine(MeterId::DcSegment)) << c.name;
  }
}

TEST(SetSegmentDc, LengthPromptKeepsTheSegmentInside) {
  TestSession s;
  InstallWaveform(*s, Ramp(100, 1.0f, 2.0f), 1.0f);
  s.toolkit.ExpectPrompt(StartPrompt(99), "90")
      .ExpectPrompt(LengthPrompt(10), "11")
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectPrompt(LengthPrompt(10), "10")
      .ExpectPrompt(kLevelPrompt, "5");
  SetSegmentDc(s.waveform(), s.toolkit, s->marks.selection);
  EXPECT_EQ(s.waveform().points()[99], 5.0f);
}

TEST(MirrorWaveform, NegatesExactlyTheWaveformAndRedrawsTheWindow) {
  TestSession s;
  InstallWaveform(*s, Ramp(MaxPoints, 0.0f, 10.0f), 10.0f);
  s->window.first = 100;
  s->window.end = 400;
  MirrorShownWaveform(*s);
  const Waveform& w = s.waveform();
  EXPECT_EQ(w.points()[0], 0.0f);
  EXPECT_EQ(w.points()[MaxPoints - 1], -10.0f);
  EXPECT_EQ(w.minVolts(), -10.0f);
  EXPECT_EQ(w.maxVolts(), 0.0f);
  EXPECT_EQ(w.amplitudeVpp(), 10.0f);
  EXPECT_EQ(s->window.first, 100);
  EXPECT_EQ(s->window.end, 400);
  EXPECT_TRUE(s->window.traceDrawn);

  TestSession small;
  InstallWaveform(*small, Ramp(8, 1.0f, 2.0f), 1.0f);
  MirrorShownWaveform(*small);
  EXPECT_EQ(small.waveform().points()[7], -2.0f);
}

TEST(ClearWaveform, EmptiesTheWaveformAndShowsIt) {
  TestSession s;
  InstallWaveform(*s, std::vector<float>(50, 1.5f), 1.0f);  // DC
  s.waveform().fileName = "a.wav";
  s.waveform().offsetVolts = 0.5f;
  s->plot.scaleLabel = "mv/div";
  ClearShownWaveform(*s);
  const Waveform& w = s.waveform();
  EXPECT_EQ(w.pointCount(), 0);
  EXPECT_EQ(s->window.end, 0);
  EXPECT_EQ(w.maxVolts(), 0.0f);
  EXPECT_EQ(w.amplitudeVpp(), 0.0f);
  EXPECT_EQ(w.offsetVolts, 0.0f);
  EXPECT_EQ(w.fileName, "new.wav     ");
  EXPECT_TRUE(w.isDc());
  EXPECT_EQ(s->plot.scaleLabel, "volt/div");
  const auto& texts = s.text.Texts();
  const bool shown = std::any_of(texts.begin(), texts.end(), [](const auto& t) {
    return t.text == "File= new.wav     ";
  });
  EXPECT_TRUE(shown);
}

// The Edit menu as the command loop dispatches it.
TEST(EditMenu, SetToDcTakesTheSpanAsAmplitude) {
  TestSession s;
  InstallWaveform(*s, Ramp(20, -1.0f, 1.0f), 7.0f);
  s->view.DrawPoints(0, 20);
  s.toolkit.ExpectPrompt(StartPrompt(19), "10")
      .ExpectPrompt(LengthPrompt(10), "10")
      .ExpectPrompt(kLevelPrompt, "3");
  DispatchCommand(*s, MenuItemId::SetDc);
  EXPECT_EQ(s.waveform().maxVolts(), 3.0f);
  EXPECT_EQ(s.waveform().amplitudeVpp(), 4.0f);
  EXPECT_TRUE(s->window.traceDrawn);

  s.toolkit.ExpectPrompt(StartPrompt(19), "0")
      .ExpectPrompt(LengthPrompt(20), "20")
      .ExpectPrompt(kLevelPrompt, "-2");
  DispatchCommand(*s, MenuItemId::SetDc);
  EXPECT_TRUE(s.waveform().isDc());
  EXPECT_EQ(s.waveform().amplitudeVpp(), 0.0f);
  EXPECT_EQ(s.waveform().minVolts(), -2.0f);
}

TEST(EditMenu, AmplitudeRescalesRefusesDcAndRedrawsTheWindow) {
  TestSession s;
  InstallWaveform(*s, Ramp(20, -1.0f, 1.0f), 2.0f);
  s->view.DrawPoints(2, 12);
  s.toolkit.ExpectPrompt(kAmplitudePrompt, std::nullopt);
  DispatchCommand(*s, MenuItemId::Amplitude);
  EXPECT_EQ(s.waveform().points()[19], 1.0f);
  EXPECT_TRUE(s->window.traceDrawn);
  EXPECT_EQ(s->window.first, 2);

  s.toolkit.ExpectPrompt(kAmplitudePrompt, "6");
  DispatchCommand(*s, MenuItemId::Amplitude);
  EXPECT_FLOAT_EQ(s.waveform().points()[19], 3.0f);
  EXPECT_EQ(s->window.end, 12);

  s.waveform().SetPoints(std::vector<float>(20, 3.0f), NominalAmplitude::Kept);
  ASSERT_TRUE(s.waveform().isDc());
  s.toolkit.ExpectBox(BoxId::VppForDc);
  DispatchCommand(*s, MenuItemId::Amplitude);
  EXPECT_FLOAT_EQ(s.waveform().points()[19], 3.0f);
  EXPECT_TRUE(s->window.traceDrawn);
}

}  // namespace
