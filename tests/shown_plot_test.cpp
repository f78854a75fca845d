// The plot drawn anew as lines, dotted runs and texts (for vector image
// files) is the plot the screen shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/draw_mode.h"
#include "app/view_rows.h"
#include "display/layout.h"
#include "display/plot.h"
#include "display/zoom.h"
#include "platform/canvas.h"
#include "platform/picture_recorder.h"
#include "support/test_session.h"

namespace {

// The recorded dots and lines drawn again on a blank canvas, the trace
// over the grid as on the screen.
Canvas Replayed(const Picture& picture) {
  Canvas canvas(picture.width, picture.height, picture.background);
  for (const PictureDots& run : picture.dots) {
    canvas.SetPenColour(run.colour);
    for (int i = 0; i < run.count; ++i) canvas.PlotPixel(run.first.x + i * run.step.x, run.first.y + i * run.step.y);
  }
  for (const PictureLine& line : picture.lines) {
    canvas.SetPenColour(line.colour);
    canvas.MovePen(line.points.front().x, line.points.front().y);
    for (const PicturePoint& point : line.points) canvas.DrawLineTo(point.x, point.y);
  }
  return canvas;
}

const PictureText* TextAt(const Picture& picture, int x, int y) {
  for (const PictureText& text : picture.texts) {
    if (text.x == x && text.y == y) return &text;
  }
  return nullptr;
}

TEST(ShownPlot, TheRecordedPictureIsThePlotOnTheScreen) {
  struct Case {
    const char* name;
    std::vector<float> points;
    PlotWindow window;
    bool drawMode;
  };
  std::vector<float> sine(1000), flat(100, 1.5f);
  for (int i = 0; i < 1000; ++i) sine[static_cast<size_t>(i)] = 0.5f * std::sin(6.2831853f * i / 250.0f);
  const std::vector<Case> cases{
      {"long trace", sine, {0, 1000}, false},
      {"short trace", sine, {100, 140}, false},
      {"flat trace", flat, {0, 100}, false},
      {"flat trace drawn at its level", flat, {0, 100}, true},
      {"no waveform", {}, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSession ts;
    const ScreenLayout layout = ComputeLayout(640, 480);
    ts->view.DrawFrame();
    ts->view.DrawStatus();
    if (!c.points.empty()) {
      InstallWaveform(*ts, c.points, 1.0f);
      ts->view.DrawPoints(c.window.first, c.window.end);
      if (c.drawMode) EnterDrawMode(*ts);
    }
    PictureRecorder recorder(640, 480, Colour::White);
    DrawShownPlot(recorder, ts->waveform, ts->plot, ts->window);
    const Picture& picture = recorder.Recorded();
    const Canvas replayed = Replayed(picture);
    // Pixel for pixel over the plot, frame included (the texts lie outside).
    int differing = 0;
    for (int y = layout.PlotTop() - 1; y <= layout.PlotBottom(); ++y) {
      for (int x = layout.PlotLeft(); x <= layout.PlotRight(); ++x) differing += replayed.ReadPixel(x, y) != ts.canvas.ReadPixel(x, y);
    }
    EXPECT_EQ(differing, 0);
    // One text at each place, as the screen shows it last, without its blanks.
    for (const PictureText& text : picture.texts) {
      const RecordingTextRenderer::DrawnText* shown = ts.text.LastAt(text.x, text.y);
      ASSERT_NE(shown, nullptr) << text.text;
      EXPECT_EQ(text.text, shown->text.substr(0, shown->text.find_last_not_of(' ') + 1));
      EXPECT_EQ(text.colour, shown->pen) << text.text;
      EXPECT_EQ(text.angle, shown->angle) << text.text;
      EXPECT_EQ(TextAt(picture, text.x, text.y), &text) << "one text at " << text.x << "," << text.y;
    }
    ASSERT_NE(TextAt(picture, layout.cu / 2, 7 * layout.ru), nullptr);
    EXPECT_EQ(TextAt(picture, layout.cu / 2, 7 * layout.ru)->text, "VOLTS");
    EXPECT_EQ(TextAt(picture, layout.cu / 2, 7 * layout.ru)->angle, 2700);
    // Blanks that only clear are not texts.
    EXPECT_EQ(TextAt(picture, 4 * layout.cu + layout.cu / 4, layout.ru + layout.ru / 8) == nullptr, c.points.empty());
    // The dotted grid as 17 runs, the frame as one line.
    EXPECT_EQ(picture.dots.size(), 17u);
    EXPECT_EQ(picture.dots.front().count, 96);
    EXPECT_EQ(picture.dots.back().count, 133);
    EXPECT_EQ(picture.lines.front().points.size(), 5u);
    EXPECT_LE(picture.lines.size(), 2u) << "the frame and one trace";
  }
}

TEST(ShownPlot, TheRecorderJoinsLinesAndRunsAndKeepsTheLastTextAtAPlace) {
  PictureRecorder recorder(100, 100, Colour::White);
  recorder.SetPenColour(Colour::Black);
  recorder.MovePen(1, 1);
  recorder.DrawLineTo(1, 1);
  recorder.DrawLineTo(5, 1);
  recorder.DrawLineTo(5, 1);
  recorder.DrawLineTo(5, 9);
  recorder.SetPenColour(Colour::Red);
  recorder.DrawLineTo(9, 9);  // another colour: another line from the pen
  for (const int x : {10, 14, 18, 30, 31}) recorder.PlotPixel(x, 50);
  recorder.MovePen(3, 40);
  recorder.DrawText("File=               ");
  recorder.DrawText("File= a.wav  ");
  recorder.MovePen(3, 60);
  recorder.DrawText("       ");
  const Picture& picture = recorder.Recorded();
  ASSERT_EQ(picture.lines.size(), 2u);
  EXPECT_EQ(picture.lines[0].points, (std::vector<PicturePoint>{{1, 1}, {1, 1}, {5, 1}, {5, 9}}));
  EXPECT_EQ(picture.lines[1].points, (std::vector<PicturePoint>{{5, 9}, {9, 9}}));
  EXPECT_EQ(picture.lines[1].colour, Colour::Red);
  ASSERT_EQ(picture.dots.size(), 2u);
  EXPECT_EQ(picture.dots[0].count, 3);
  EXPECT_EQ(picture.dots[0].step, (PicturePoint{4, 0}));
  EXPECT_EQ(picture.dots[1].first, (PicturePoint{30, 50}));
  EXPECT_EQ(picture.dots[1].count, 2);
  ASSERT_EQ(picture.texts.size(), 1u);
  EXPECT_EQ(picture.texts[0].text, "File= a.wav");
  EXPECT_EQ(recorder.ReadPixel(5, 1), Colour::White);
}

}  // namespace
