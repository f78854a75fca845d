#include "display/draw_mode.h"
#include "app/view_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/history.h"
#include "display/layout.h"
#include "display/plot.h"
#include "display/view_window.h"
#include "display/volt_div.h"
#include "support/test_session.h"

// Drawing the waveform with the mouse.

namespace {

TEST(DrawMode, PointsAlongThePathFollowTheLineBetweenMousePositions) {
  struct Case {
    double from;
    float fromVolts;
    double to;
    float toVolts;
    int first;  // of the window
    int end;
    std::vector<float> expected;
  };
  const std::vector<Case> cases{
      {2, 1, 6, -1, 0, 8, {0, 0, 1, 0.5f, 0, -0.5f, -1, 0}},
      {6, -1, 2, 1, 0, 8, {0, 0, 1, 0.5f, 0, -0.5f, -1, 0}},  // leftwards alike
      {3.2, 2, 3.4, 4, 0, 8, {0, 0, 0, 4, 0, 0, 0, 0}},        // one point: the newer volts
      {3.4, 4, 3.2, 2, 0, 8, {0, 0, 0, 2, 0, 0, 0, 0}},
      {1.5, 0, 5.5, 4, 0, 8, {0, 0, 0.5f, 1.5f, 2.5f, 3.5f, 4, 0}},
      {-3, 3, 20, 3, 2, 5, {0, 0, 3, 3, 3, 0, 0, 0}},  // only inside the window
  };
  for (const Case& c : cases) {
    std::vector<float> points(8, 0.0f);
    SetPointsAlong(points, c.first, c.end, c.from, c.fromVolts, c.to, c.toVolts);
    EXPECT_EQ(points, c.expected) << c.from << " .. " << c.to;
  }
}

TEST(DrawMode, RowsGiveTheVoltsOfTheGridClampedToTheFileLimits) {
  const ScreenLayout layout = ComputeLayout(640, 480);
  PlotScale scale;
  scale.topVolts = 2.0f;
  scale.bottomVolts = -2.0f;
  EXPECT_FLOAT_EQ(VoltsAtRow(layout.PlotTop(), layout, scale), 2.0f);
  EXPECT_FLOAT_EQ(VoltsAtRow(layout.PlotTop() + layout.PlotHeight() / 2, layout, scale), 0.0f);
  EXPECT_FLOAT_EQ(VoltsAtRow(layout.PlotBottom(), layout, scale), -2.0f);
  scale.topVolts = 8.0f;
  scale.bottomVolts = -8.0f;
  EXPECT_FLOAT_EQ(VoltsAtRow(0, layout, scale), 5.0f);
  EXPECT_FLOAT_EQ(VoltsAtRow(479, layout, scale), -5.0f);
  // Rows beyond the plot give the window's edges.
  scale.topVolts = 0.8f;
  scale.bottomVolts = -0.8f;
  EXPECT_FLOAT_EQ(VoltsAtRow(0, layout, scale), 0.8f);
  EXPECT_FLOAT_EQ(VoltsAtRow(479, layout, scale), -0.8f);
}

TEST(DrawMode, AHeldScaleKeepsItsWindowAndPlacesTheTraceInIt) {
  // The window of 0.2 V/div from -0.8 to 0.8 V on 384 rows (a row unit of 48).
  PlotScale fitted;
  fitted.waveSpan = 1.0f;
  ASSERT_TRUE(FitScale(fitted, -0.5f, 0.5f, 48));
  struct Case {
    float min;
    float max;
    bool holds;
    int minOffset;  // rows up from the plot bottom
    int height;
  };
  const Case cases[] = {
      // Truncated as the fitted scale's rows are (1.6 V is a hair above it as a float).
      {-0.5f, 0.5f, true, 72, 239}, {-0.5f, 0.8f, true, 72, 311}, {-0.8f, 0.8f, true, 0, 384},
      {0.25f, 0.25f, true, 251, 0}, {-0.5f, 0.81f, false, 0, 0},  {-0.9f, 0.0f, false, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowHolds(fitted, c.min, c.max), c.holds) << c.min << " .. " << c.max;
    if (!c.holds) continue;
    PlotScale held = fitted;
    HoldScale(held, c.min, c.max, 48);
    EXPECT_EQ(held.bottomVolts, fitted.bottomVolts);
    EXPECT_EQ(held.topVolts, fitted.topVolts);
    EXPECT_EQ(held.scaleLabel, fitted.scaleLabel);
    EXPECT_EQ(held.minOffsetPixels, c.minOffset) << c.min << " .. " << c.max;
    EXPECT_EQ(held.traceHeightPixels, c.height) << c.min << " .. " << c.max;
    EXPECT_EQ(held.maxOffsetPixels, 384 - c.height - c.minOffset);
  }
  // The scale fitted to a waveform is the one holding it in that window.
  PlotScale again = fitted;
  HoldScale(again, -0.5f, 0.5f, 48);
  EXPECT_EQ(again.minOffsetPixels, fitted.minOffsetPixels);
  EXPECT_EQ(again.traceHeightPixels, fitted.traceHeightPixels);
}

class DrawStroke : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<float> points(100);
    for (int i = 0; i < 100; ++i) points[static_cast<std::size_t>(i)] = i % 2 == 0 ? 1.0f : -1.0f;
    InstallWaveform(*ts, points, 2.0f);
    ts->view.DrawPoints(0, 100);
  }
  int X(int index) { return *PointPixelX(index, layout, {0, 100}); }
  int Y(float volts) {
    const PlotScale& scale = ts->plot;
    return layout.PlotTop() +
           static_cast<int>((scale.topVolts - volts) / (scale.topVolts - scale.bottomVolts) * layout.PlotHeight());
  }

  TestSession ts;
  ScreenLayout layout = ComputeLayout(640, 480);
};

TEST_F(DrawStroke, ADragSetsThePointsUnderItsPathAsOneUndoStep) {
  const std::vector<float> before(ts.waveform().points().begin(), ts.waveform().points().begin() + 100);
  EXPECT_FALSE(StartStroke(*ts, X(10), Y(0))) << "the mode is off";
  EnterDrawMode(*ts);
  ASSERT_TRUE(StartStroke(*ts, X(10), Y(0)));
  ContinueStroke(*ts, X(20), Y(0));
  ContinueStroke(*ts, X(30), Y(2));
  EndStroke(*ts);
  const Waveform& w = ts.waveform();
  for (int i = 10; i <= 20; ++i) EXPECT_NEAR(w.points()[i], 0.0f, 0.02f) << i;
  EXPECT_NEAR(w.points()[25], 1.0f, 0.05f);
  EXPECT_NEAR(w.points()[30], 2.0f, 0.02f);
  EXPECT_EQ(w.points()[9], -1.0f);
  EXPECT_EQ(w.points()[31], -1.0f);
  EXPECT_NEAR(w.maxVolts(), 2.0f, 0.02f);
  EXPECT_TRUE(ts->window.traceDrawn);
  ASSERT_EQ(ts->shell.history.undo.size(), 1u);
  ASSERT_TRUE(StepBack(ts->shell.history, ts.waveform(), ts->window));
  EXPECT_EQ(std::vector<float>(w.points().begin(), w.points().begin() + 100), before);
}

TEST_F(DrawStroke, EscStopsADragUnderWayWhoseEndStillMakesItsStep) {
  EnterDrawMode(*ts);
  ASSERT_TRUE(StartStroke(*ts, X(50), Y(0.5f)));
  LeaveDrawMode(*ts);
  EXPECT_FALSE(ts->drawing.on);
  ContinueStroke(*ts, X(60), Y(0.5f));
  EXPECT_EQ(ts.waveform().points()[60], 1.0f) << "no drawing after Esc";
  EndStroke(*ts);
  EXPECT_EQ(ts->shell.history.undo.size(), 1u);
  EXPECT_FALSE(StartStroke(*ts, X(60), Y(0.5f)));
}

TEST_F(DrawStroke, AFlatTraceGetsAWindowAroundItsLevelAndStrokesFollowThePixels) {
  // A flat trace is one at 0 V: a constant at any other level is DC, its
  // extremes 0 V and the level.
  std::vector<float> level(100, 0.0f);
  ts->view.EraseTrace();
  InstallWaveform(*ts, level, 0.0f);
  ts->view.DrawPoints(0, 100);
  // Drawn across the middle, whatever the level.
  const int middle = 5 * layout.ru + layout.ru / 4;
  EXPECT_EQ(ts.canvas.ReadPixel(X(50), middle), Colour::LightRed);
  EnterDrawMode(*ts);
  const PlotScale& plot = ts->plot;
  EXPECT_EQ(plot.scaleLabel, "1.0V/div");
  EXPECT_FLOAT_EQ(plot.bottomVolts, -4.0f);
  EXPECT_FLOAT_EQ(plot.topVolts, 4.0f);
  EXPECT_EQ(ts.canvas.ReadPixel(X(50), middle), Colour::LightRed) << "the trace stays at the middle";
  // One division (48 rows) above the middle is 1.0 V, in every stroke.
  for (const int point : {20, 60}) {
    ASSERT_TRUE(StartStroke(*ts, X(point), middle - 48));
    ContinueStroke(*ts, X(point + 10), middle - 48);
    EndStroke(*ts);
    EXPECT_FLOAT_EQ(ts.waveform().points()[point + 5], 1.0f) << point;
    EXPECT_EQ(ts.canvas.ReadPixel(X(point + 5), middle - 48), Colour::LightRed) << point;
  }
  EXPECT_FLOAT_EQ(plot.topVolts, 4.0f);
  // Leaving the mode fits the scale to the waveform again.
  LeaveDrawMode(*ts);
  EXPECT_EQ(plot.scaleLabel, "0.2V/div");
  EXPECT_FALSE(plot.held);
}

TEST_F(DrawStroke, APressAfterADragWithoutEndEndsThatDragFirst) {
  EnterDrawMode(*ts);
  ASSERT_TRUE(StartStroke(*ts, X(10), Y(0)));
  ASSERT_TRUE(StartStroke(*ts, X(40), Y(0)));
  EndStroke(*ts);
  EXPECT_EQ(ts->shell.history.undo.size(), 2u);
}

TEST_F(DrawStroke, ADragIsAnEditWhenItChangesTheWaveformEvenWithAFullHistory) {
  History& history = ts->shell.history;
  for (std::size_t i = 0; i < MaxHistorySteps; ++i) {
    const WaveformSnapshot before = TakeSnapshot(ts.waveform(), ts->window);
    ts.waveform().ChangePoints([i](std::span<float> points) { points[0] = static_cast<float>(i) / 1000.0f; },
                               NominalAmplitude::Kept);
    RecordChange(history, before, ts.waveform());
  }
  ASSERT_EQ(history.undo.size(), MaxHistorySteps);
  EnterDrawMode(*ts);
  ASSERT_TRUE(StartStroke(*ts, X(10), Y(0)));
  ContinueStroke(*ts, X(20), Y(0));
  EXPECT_TRUE(EndStroke(*ts)) << "the oldest step went, the drag's came";
  EXPECT_EQ(history.undo.size(), MaxHistorySteps);
  // The same drag again sets the points they already have: no edit.
  ASSERT_TRUE(StartStroke(*ts, X(10), Y(0)));
  ContinueStroke(*ts, X(20), Y(0));
  EXPECT_FALSE(EndStroke(*ts));
}

}  // namespace
