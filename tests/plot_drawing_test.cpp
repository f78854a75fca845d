#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "display/plot.h"
#include "platform/graphics.h"
#include "support/test_session.h"

namespace {

// The pixels of one canvas row or column with a given colour.
std::vector<int> ColumnsWith(const Canvas& canvas, int y, int colour) {
  std::vector<int> columns;
  for (int x = 0; x < canvas.ScreenWidth(); ++x) {
    if (canvas.ReadPixel(x, y) == colour) columns.push_back(x);
  }
  return columns;
}

TEST(PlotFrame, FrameAndDottedGridAt640By480) {
  TestSession t;
  t->view.DrawFrame();
  const Canvas& c = t.canvas;
  // Frame: left 79, right 609, top line 59, bottom 444.
  for (int y = 59; y <= 444; ++y) {
    EXPECT_EQ(c.ReadPixel(79, y), Colour::Black) << y;
    EXPECT_EQ(c.ReadPixel(609, y), Colour::Black) << y;
  }
  for (int x = 79; x <= 609; ++x) {
    EXPECT_EQ(c.ReadPixel(x, 59), Colour::Black) << x;
    EXPECT_EQ(c.ReadPixel(x, 444), Colour::Black) << x;
  }
  // Vertical dotted lines every 53 pixels from the left edge, dots every 4.
  std::vector<int> expected;
  for (int x = 79; x < 609; x += 53) expected.push_back(x);
  EXPECT_EQ(expected.size(), 10u);
  EXPECT_EQ(ColumnsWith(c, 64, Colour::Black), (std::vector<int>{79, 132, 185, 238, 291, 344, 397, 450, 503, 556, 609}));
  EXPECT_EQ(c.ReadPixel(132, 65), Colour::White);
  // Seven horizontal dotted lines from y = 108 every 48 pixels.
  for (int y = 108; y < 444; y += 48) {
    EXPECT_EQ(c.ReadPixel(83, y), Colour::Black) << y;
    EXPECT_EQ(c.ReadPixel(84, y), Colour::White) << y;
  }
  EXPECT_EQ(c.ReadPixel(83, 107), Colour::White);
  EXPECT_EQ(c.PenX(), 79);
  EXPECT_EQ(c.PenY(), 444);
}

TEST(Trace, EightPointsReachTheRightEdgeAndEraseRestoresTheBackground) {
  TestSession t;
  InstallWaveform(*t, {-1, 1, -1, 1, -1, 1, -1, 1}, 2.0f);
  t->view.DrawPoints(0, 8);
  EXPECT_TRUE(t->window.traceDrawn);
  EXPECT_EQ(t->window.first, 0);
  EXPECT_EQ(t->window.end, 8);
  const PlotScale& plot = t->plot;
  const int maxRow = 60 + plot.maxOffsetPixels;
  const int minRow = 444 - plot.minOffsetPixels;
  EXPECT_EQ(t.canvas.ReadPixel(79, minRow), Colour::LightRed);
  EXPECT_EQ(t.canvas.ReadPixel(609, maxRow), Colour::LightRed);  // last point on the right edge
  t->view.ErasePoints(0, 8);
  EXPECT_FALSE(t->window.traceDrawn);
  EXPECT_TRUE(ColumnsWith(t.canvas, minRow, Colour::LightRed).empty());
  EXPECT_TRUE(ColumnsWith(t.canvas, maxRow, Colour::LightRed).empty());
}

TEST(Trace, LongWaveformDrawsOnePointPerColumn) {
  TestSession t;
  std::vector<float> points(16300, 0.0f);
  // A single spike is seen only where a column's point lands on it:
  // column i shows point (i * 16300/530 + 0.5) truncated.
  const int column = 100;
  const int shown = static_cast<int>(column * (16300.0f / 530.0f) + 0.5);
  points[shown] = 1.0f;
  points[shown + 1] = 0.0f;
  points[0] = -1.0f;
  InstallWaveform(*t, points, 2.0f);
  t->view.DrawPoints(0, 16300);
  const int maxRow = 60 + t->plot.maxOffsetPixels;
  EXPECT_EQ(ColumnsWith(t.canvas, maxRow, Colour::LightRed), std::vector<int>{79 + column});
}

TEST(Trace, FlatWaveformIsTheMiddleLineAndKeepsTheScale) {
  TestSession t;
  InstallWaveform(*t, std::vector<float>(8, 0.0f), 0.0f);
  t->plot.scaleLabel = "0.5V/div";
  t->view.DrawPoints(0, 8);
  EXPECT_EQ(t->plot.scaleLabel, "0.5V/div");
  for (int x = 79; x <= 609; ++x) EXPECT_EQ(t.canvas.ReadPixel(x, 252), Colour::LightRed) << x;
}

struct ShownText {
  int x;
  int y;
  std::string text;
  int pen;
};

void ExpectTexts(const RecordingTextRenderer& recorder, const std::vector<ShownText>& expected) {
  for (const ShownText& e : expected) {
    const auto* drawn = recorder.LastAt(e.x, e.y);
    ASSERT_NE(drawn, nullptr) << "nothing at " << e.x << "," << e.y << " (" << e.text << ")";
    EXPECT_EQ(drawn->text, e.text) << e.x << "," << e.y;
    EXPECT_EQ(drawn->pen, e.pen) << e.text;
    EXPECT_EQ(drawn->back, Colour::White) << e.text;
  }
}

TEST(StatusPanel, EmptyWaveform) {
  TestSession t;
  t->view.DrawStatus();
  ExpectTexts(t.text, {
                          {39, 54, "Amplitude=0.0000 Vpp ", Colour::Red},  // isDc is 0 at start
                          {344, 468, "Waveform Length=0    ", Colour::Red},
                          {225, 54, std::string(14, ' '), Colour::Red},
                          {331, 54, std::string(14, ' '), Colour::Red},
                          {13, 72, "       ", Colour::Blue},
                          {13, 432, "       ", Colour::Blue},
                          {26, 468, "Min=0    ", Colour::Blue},
                          {530, 468, "Max=0    ", Colour::Blue},
                          {132, 468, "Points Displayed=0    ", Colour::Blue},
                          {471, 54, "File= new.wav     ", Colour::Blue},
                          {13, 192, "volt/div", Colour::Blue},
                          {26, 336, "VOLTS", Colour::Blue},
                      });
  EXPECT_EQ(t.text.LastAt(26, 336)->angle, 2700);
  // The file text is first cleared with 13 blanks.
  const auto& texts = t.text.Texts();
  int fileTexts = 0;
  for (const auto& drawn : texts) fileTexts += drawn.x == 471 && drawn.y == 54;
  EXPECT_EQ(fileTexts, 2);
}

// At 640 pixels 15 characters of the name fit before the window's edge.
TEST(StatusPanel, FileNameEndsWithAnEllipsisAtTheWindowsEdge) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const std::string umlauts = "\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc\u00fc";
  const std::vector<Case> cases{
      {"fifteen-chars.w", "File= fifteen-chars.w"},
      {"measurements-2024.wav", "File= measurements-2\u2026"},
      {umlauts + umlauts, "File= " + umlauts + "\u00fc\u00fc\u00fc\u00fc\u2026"},
  };
  for (const Case& c : cases) {
    TestSession t;
    t.waveform().fileName = c.name;
    t->view.DrawStatus();
    EXPECT_EQ(t.text.LastAt(471, 54)->text, c.shown);
  }
  TestSession t;
  t->view.DrawStatus();
  const auto& texts = t.text.Texts();
  const auto blanks = std::find_if(texts.begin(), texts.end(), [](const auto& d) { return d.x == 471 && d.y == 54; });
  ASSERT_NE(blanks, texts.end());
  EXPECT_EQ(blanks->text, "File= " + std::string(15, ' ')) << "blanks to the edge";
}

TEST(StatusPanel, SmallInstalledWaveformInAZoomedWindow) {
  TestSession t;
  std::vector<float> points(100);
  for (int i = 0; i < 100; ++i) points[i] = (i % 2 == 0) ? -0.5f : 0.5f;
  InstallWaveform(*t, points, 1.0f);
  t.waveform().fileName = "sine.wav";
  t->view.DrawPoints(10, 30);
  ExpectTexts(t.text, {
                          {39, 54, "Amplitude=1.0000 Vpp ", Colour::Red},
                          {344, 468, "Waveform Length=100  ", Colour::Red},
                          {344, 54, "Max=0.5000 V", Colour::Red},
                          {225, 54, "Min=-0.5000V", Colour::Red},
                          {13, 72, "0.800 ", Colour::Blue},
                          {13, 432, "-0.800", Colour::Blue},
                          {26, 468, "Min=10   ", Colour::Blue},
                          {530, 468, "Max=30   ", Colour::Blue},
                          {132, 468, "Points Displayed=20   ", Colour::Blue},
                          {471, 54, "File= sine.wav    ", Colour::Blue},
                          {13, 192, "0.2V/div", Colour::Blue},
                      });
}

}  // namespace
