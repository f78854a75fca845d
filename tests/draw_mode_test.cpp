#include "display/draw_mode.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/history.h"
#include "display/layout.h"
#include "display/plot.h"
#include "display/view_window.h"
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
}

class DrawStroke : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<float> points(100);
    for (int i = 0; i < 100; ++i) points[static_cast<std::size_t>(i)] = i % 2 == 0 ? 1.0f : -1.0f;
    InstallWaveform(*ts, points, 2.0f);
    DrawWaveform(*ts, 0, 100);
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
  const std::vector<float> before(ts.waveform().points.begin(), ts.waveform().points.begin() + 100);
  EXPECT_FALSE(StartStroke(*ts, X(10), Y(0))) << "the mode is off";
  EnterDrawMode(*ts);
  ASSERT_TRUE(StartStroke(*ts, X(10), Y(0)));
  ContinueStroke(*ts, X(20), Y(0));
  ContinueStroke(*ts, X(30), Y(2));
  EndStroke(*ts);
  const Waveform& w = ts.waveform();
  for (int i = 10; i <= 20; ++i) EXPECT_NEAR(w.points[i], 0.0f, 0.02f) << i;
  EXPECT_NEAR(w.points[25], 1.0f, 0.05f);
  EXPECT_NEAR(w.points[30], 2.0f, 0.02f);
  EXPECT_EQ(w.points[9], -1.0f);
  EXPECT_EQ(w.points[31], -1.0f);
  EXPECT_NEAR(w.maxVolts, 2.0f, 0.02f);
  EXPECT_EQ(w.traceDrawn, 1);
  ASSERT_EQ(ts->shell.history.undo.size(), 1u);
  ASSERT_TRUE(StepBack(ts->shell.history, ts.waveform()));
  EXPECT_EQ(std::vector<float>(w.points.begin(), w.points.begin() + 100), before);
}

TEST_F(DrawStroke, EscStopsADragUnderWayWhoseEndStillMakesItsStep) {
  EnterDrawMode(*ts);
  ASSERT_TRUE(StartStroke(*ts, X(50), Y(0.5f)));
  LeaveDrawMode(*ts);
  EXPECT_FALSE(ts->drawing.on);
  ContinueStroke(*ts, X(60), Y(0.5f));
  EXPECT_EQ(ts.waveform().points[60], 1.0f) << "no drawing after Esc";
  EndStroke(*ts);
  EXPECT_EQ(ts->shell.history.undo.size(), 1u);
  EXPECT_FALSE(StartStroke(*ts, X(60), Y(0.5f)));
}

TEST_F(DrawStroke, APressAfterADragWithoutEndEndsThatDragFirst) {
  EnterDrawMode(*ts);
  ASSERT_TRUE(StartStroke(*ts, X(10), Y(0)));
  ASSERT_TRUE(StartStroke(*ts, X(40), Y(0)));
  EndStroke(*ts);
  EXPECT_EQ(ts->shell.history.undo.size(), 2u);
}

}  // namespace
