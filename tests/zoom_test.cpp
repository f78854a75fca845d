/*
 * Checks how a plot window, a half-open range of points from first up to end, moves under zoom and
 * pan steps, and how the commands apply it. The table calls SteppedWindow directly for 1000
 * points. The fixture tests run the commands on an installed waveform of the same length; typed
 * limits go through scripted prompts, and the resulting window and its trace flag are read back
 * from the session.
 */
#include "display/zoom.h"
#include "core/text_catalogue.h"
#include "app/view_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/plot.h"
#include "support/test_session.h"

namespace {

const Prompt kLowerPrompt = PromptOf(PromptId::ZoomLower);
// The 1000 here and in the refusal is the length of the waveform the fixture installs, so they
// change together.
const Prompt kUpperPrompt = PromptOf(PromptId::ZoomUpper, 1000);
const BoxContent kRefusal = BoxOf(BoxId::ZoomRange, {" 1000"});

TEST(Zoom, StepsOnAThousandPoints) {
  struct Case {
    PlotWindow before;
    ZoomStep step;
    PlotWindow after;
  };
  // In drops a quarter of the width at each end: 100..116 loses 4 and 4. Out adds half the width
  // at each end, rounded down, so 101..110 gains 4 and 4; at an edge it slides back inside, and
  // 0..250 becomes 0..500. Panning moves by half the width but clips instead: 100..600 going left
  // becomes 0..350.
  const std::vector<Case> cases{
      {{0, 1000}, ZoomStep::In, {250, 750}},
      {{250, 750}, ZoomStep::In, {375, 625}},
      {{100, 115}, ZoomStep::In, {100, 115}},   // narrower than 16
      {{100, 116}, ZoomStep::In, {104, 112}},   // 16 wide: down to 8
      {{375, 625}, ZoomStep::Out, {250, 750}},
      {{0, 250}, ZoomStep::Out, {0, 500}},      // would start before 0
      {{900, 1000}, ZoomStep::Out, {800, 1000}},  // would pass the end
      {{0, 600}, ZoomStep::Out, {0, 600}},      // already more than half
      {{0, 500}, ZoomStep::Out, {0, 1000}},     // exactly half
      {{101, 110}, ZoomStep::Out, {97, 114}},   // odd width
      {{0, 500}, ZoomStep::Right, {250, 750}},
      {{250, 750}, ZoomStep::Right, {500, 1000}},
      {{500, 1000}, ZoomStep::Right, {750, 1000}},  // the last h points
      {{985, 1000}, ZoomStep::Right, {985, 1000}},  // narrow at the end
      {{500, 1000}, ZoomStep::Left, {250, 750}},
      {{100, 600}, ZoomStep::Left, {0, 350}},   // clipped at 0
      {{3, 18}, ZoomStep::Left, {3, 18}},       // narrow at the start
      {{0, 8}, ZoomStep::Left, {0, 8}},
      {{375, 625}, ZoomStep::Full, {0, 1000}},
  };
  for (const Case& c : cases) {
    const PlotWindow after = SteppedWindow(c.step, c.before, 1000);
    EXPECT_EQ(after, c.after) << "step " << static_cast<int>(c.step) << " on " << c.before.first << " .. "
                              << c.before.end << " gave " << after.first << " .. " << after.end;
  }
}

class ZoomCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<float> points(1000);
    // Ten equal ramps, each from -1 to 0.98.
    for (int i = 0; i < 1000; ++i) points[i] = static_cast<float>(i % 100) / 50.0f - 1.0f;
    InstallWaveform(*ts, points, 2.0f);
  }
  TestSession ts;
};

TEST_F(ZoomCommands, CommandsDrawTheSteppedWindow) {
  ZoomIn(*ts);
  EXPECT_EQ(ts->window.first, 250);
  EXPECT_EQ(ts->window.end, 750);
  EXPECT_TRUE(ts->window.traceDrawn);
  PanLeft(*ts);
  EXPECT_EQ(ts->window.first, 0);
  EXPECT_EQ(ts->window.end, 500);
  // Back to 250..750, so zooming out adds 250 at each end.
  PanRight(*ts);
  ZoomOut(*ts);
  EXPECT_EQ(ts->window.first, 0);
  EXPECT_EQ(ts->window.end, 1000);
  ZoomIn(*ts);
  FullView(*ts);
  EXPECT_EQ(ts->window.first, 0);
  EXPECT_EQ(ts->window.end, 1000);
}

TEST_F(ZoomCommands, TypedWindowRefusedBelowEightPointsAndAskedAgain) {
  ts.toolkit.ExpectPrompt(kLowerPrompt, "10")
      .ExpectPrompt(kUpperPrompt, "17")
      .ExpectBox(kRefusal, 100, 50)
      .ExpectPrompt(kLowerPrompt, "10")
      .ExpectPrompt(kUpperPrompt, "18");
  ZoomWindow(*ts);
  EXPECT_EQ(ts->window.first, 10);
  EXPECT_EQ(ts->window.end, 18);
  EXPECT_TRUE(ts->window.traceDrawn);
}

// After a refusal its box says "Press Esc to cancel": Esc at either prompt
// ends the command with the window it had, drawn again.
TEST_F(ZoomCommands, EscAtEitherPromptKeepsTheWindow) {
  for (const bool atUpper : {false, true}) {
    SCOPED_TRACE(atUpper ? "Esc at the upper limit" : "Esc at the lower limit");
    ts->view.DrawPoints(100, 300);
    ts.toolkit.ExpectPrompt(kLowerPrompt, "10").ExpectPrompt(kUpperPrompt, "17").ExpectBox(kRefusal, 100, 50);
    if (atUpper) {
      ts.toolkit.ExpectPrompt(kLowerPrompt, "10").ExpectPrompt(kUpperPrompt, std::nullopt);
    } else {
      ts.toolkit.ExpectPrompt(kLowerPrompt, std::nullopt);
    }
    // Cleared so that a true flag afterwards shows that ZoomWindow drew again.
    ts->window.traceDrawn = false;
    ZoomWindow(*ts);
    ts.toolkit.VerifyDone();
    EXPECT_EQ(ts->window.first, 100);
    EXPECT_EQ(ts->window.end, 300);
    EXPECT_TRUE(ts->window.traceDrawn) << "drawn again";
  }
}

// The lower limit stops at 992, which leaves eight points up to 1000. A limit out of bounds
// repeats only its own prompt, unlike a window that is too narrow.
TEST_F(ZoomCommands, TypedLimitsOutsideTheirBoundsAreRefusedByThePrompt) {
  ts.toolkit.ExpectPrompt(kLowerPrompt, "993")
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectPrompt(kLowerPrompt, "992")
      .ExpectPrompt(kUpperPrompt, "1001")
      .ExpectBox(BoxId::IntegerOutOfRange)
      .ExpectPrompt(kUpperPrompt, "1000");
  ZoomWindow(*ts);
  EXPECT_EQ(ts->window.first, 992);
  EXPECT_EQ(ts->window.end, 1000);
}

}  // namespace
