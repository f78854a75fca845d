// The plot's window repaints only what changed: the picture it keeps of the
// canvas, and what reaches the screen of the plot and its scroll bar after
// each gesture, against a full paint of the same state.
#include <QPainter>
#include <QScrollBar>
#include <QScreen>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/plot_picture.h"
#include "platform/qt/vga_palette.h"
#include "tests/qt/mouse_plot.h"

namespace {

// The canvas as a full conversion shows it.
QImage Converted(const Canvas& canvas) {
  QImage image(canvas.ScreenWidth(), canvas.ScreenHeight(), QImage::Format_RGB32);
  for (int y = 0; y < canvas.ScreenHeight(); ++y) {
    for (int x = 0; x < canvas.ScreenWidth(); ++x) image.setPixel(x, y, VgaPalette()[canvas.ReadPixel(x, y)]);
  }
  return image;
}

// The canvas as the picture draws it, the whole of it in parts.
QImage Drawn(PlotPicture& picture, const Canvas& canvas) {
  QImage image(canvas.ScreenWidth(), canvas.ScreenHeight(), QImage::Format_RGB32);
  image.fill(Qt::green);
  QPainter painter(&image);
  const int half = canvas.ScreenHeight() / 2;
  picture.Draw(painter, canvas, QRect(0, 0, canvas.ScreenWidth(), half));
  picture.Draw(painter, canvas, QRect(0, half, canvas.ScreenWidth() + 10, canvas.ScreenHeight()));
  return image;
}

// The 16 colours in a row from `at`.
std::vector<std::pair<QPoint, int>> EveryColourAt(QPoint at) {
  std::vector<std::pair<QPoint, int>> puts;
  for (int colour = 0; colour < 16; ++colour) puts.emplace_back(at + QPoint(colour, 0), colour);
  return puts;
}

TEST(QtPlotPicture, TakesTheChangedPixelsAndSaysWhereTheyLie) {
  Canvas canvas(300, 200, Colour::White);
  PlotPicture picture;
  EXPECT_EQ(picture.Take(canvas), QRect(0, 0, 300, 200)) << "the first take is all of it";
  EXPECT_EQ(Drawn(picture, canvas), Converted(canvas));
  canvas.Put(0, 0, Colour::White);
  EXPECT_EQ(picture.Take(canvas), QRect(0, 0, 300, 200)) << "and the next: the first kept nothing to compare";

  struct Case {
    std::string name;
    std::vector<std::pair<QPoint, int>> puts;
    QRect changed;  // the pixels that differ afterwards; none when empty
  };
  // What a screen shows that took only the changes since the first take.
  QImage screen = Drawn(picture, canvas);
  const std::vector<Case> cases = {
      {"one pixel at the origin", {{{0, 0}, Colour::Black}}, QRect(0, 0, 1, 1)},
      {"on both sides of the edges of a block of rows and columns",
       {{{31, 15}, Colour::Blue}, {{32, 16}, Colour::Blue}, {{63, 31}, Colour::Red}, {{64, 32}, Colour::Red}},
       QRect(QPoint(31, 15), QPoint(64, 32))},
      {"a block's first column and row, far from the last change",
       {{{160, 48}, Colour::Black}, {{224, 96}, Colour::Black}},
       QRect(QPoint(160, 48), QPoint(224, 96))},
      {"the last pixel, in the row's short end", {{{299, 199}, Colour::LightRed}}, QRect(299, 199, 1, 1)},
      {"two far apart", {{{40, 7}, Colour::Blue}, {{250, 150}, Colour::Red}}, QRect(QPoint(40, 7), QPoint(250, 150))},
      {"put back as it was", {{{40, 7}, Colour::White}, {{40, 7}, Colour::Blue}}, QRect()},
      {"every colour side by side, across runs of 8", EveryColourAt(QPoint(101, 60)), QRect(101, 60, 16, 1)},
  };
  for (const Case& c : cases) {
    for (const auto& [at, colour] : c.puts) canvas.Put(at.x(), at.y(), colour);
    ASSERT_FALSE(picture.Current(canvas)) << c.name;
    const QRect taken = picture.Take(canvas);
    EXPECT_TRUE(picture.Current(canvas)) << c.name;
    EXPECT_EQ(Drawn(picture, canvas), Converted(canvas)) << c.name;
    QRegion drawn;
    {
      QPainter painter(&screen);
      drawn = picture.DrawChanged(painter, canvas, QRect(0, 0, 300, 200));
    }
    EXPECT_EQ(screen, Converted(canvas)) << c.name << ": the changes alone";
    if (c.changed.isEmpty()) {
      EXPECT_TRUE(taken.isEmpty()) << c.name;
      EXPECT_TRUE(drawn.isEmpty()) << c.name << ": nothing drawn";
    } else {
      for (const auto& put : c.puts) EXPECT_TRUE(drawn.contains(put.first)) << c.name << ": the pixels drawn";
      EXPECT_TRUE(taken.contains(c.changed)) << c.name << ": " << taken.x() << "," << taken.y() << " "
                                             << taken.width() << "x" << taken.height();
    }
    EXPECT_TRUE(picture.Take(canvas).isEmpty()) << c.name << ": nothing new";
  }

  canvas.Resize(120, 90);
  EXPECT_EQ(picture.Take(canvas), QRect(0, 0, 120, 90));
  EXPECT_EQ(Drawn(picture, canvas), Converted(canvas));
}

// What the screen shows of a widget of the window.
QImage Shown(QMainWindow& window, QWidget& widget) {
  const QPoint at = widget.mapTo(&window, QPoint(0, 0));
  return window.screen()
      ->grabWindow(window.winId(), at.x(), at.y(), widget.width(), widget.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Whether the screen shows a widget of the window as a full paint of it
// does.
bool ShownWhole(QMainWindow& window, QWidget& widget) {
  return Shown(window, widget) == widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(QtPlotPaint, TheScreenShowsAFullPaintAfterEveryGesture) {
  MousePlot plot;
  PlotView& view = plot.View();
  struct Step {
    std::string name;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {"wheel in", [&] { Wheel(&view, QPoint(344, 200), 120); }},
      {"right drag", [&] { Drag(&view, Qt::RightButton, QPoint(344, 200), QPoint(300, 200)); }},
      {"left drag shades", [&] { Drag(&view, Qt::LeftButton, QPoint(150, 200), QPoint(400, 200)); }},
      {"shade narrowed", [&] { Drag(&view, Qt::LeftButton, QPoint(300, 200), QPoint(320, 200)); }},
      {"cursors placed",
       [&] {
         QTest::mouseClick(&view, Qt::LeftButton, Qt::ControlModifier, QPoint(120, 200));
         QTest::mouseClick(&view, Qt::LeftButton, Qt::ControlModifier, QPoint(560, 200));
       }},
      {"Esc takes the shade off", [&] { QTest::keyClick(&plot.screen.window, Qt::Key_Escape); }},
      {"Esc takes the cursors off", [&] { QTest::keyClick(&plot.screen.window, Qt::Key_Escape); }},
      {"wheel in again, off the ends", [&] { Wheel(&view, QPoint(344, 200), 240); }},
      {"scroll bar moved", [&] { plot.screen.window.ScrollBar().setValue(plot.screen.window.ScrollBar().value() + 37); }},
      {"scroll bar paged", [&] { plot.screen.window.ScrollBar().triggerAction(QAbstractSlider::SliderPageStepAdd); }},
      {"scroll bar to its end", [&] { plot.screen.window.ScrollBar().setValue(plot.screen.window.ScrollBar().maximum()); }},
      {"scroll bar back a step", [&] { plot.screen.window.ScrollBar().triggerAction(QAbstractSlider::SliderSingleStepSub); }},
      {"wheel out past everything", [&] { Wheel(&view, QPoint(500, 200), -480); }},
      {"a few pixels drawn",
       [&] {
         plot.screen.canvas.Put(5, 5, Colour::Black);
         plot.screen.canvas.Put(630, 470, Colour::Blue);
         plot.screen.window.Refresh();
       }},
      {"a paint asked for one corner after changes in two",
       [&] {
         plot.screen.canvas.Put(10, 10, Colour::Red);
         plot.screen.canvas.Put(600, 400, Colour::Red);
         view.update(QRect(0, 0, 20, 20));
       }},
      {"veiled", [&] { view.SetDimmed(true); }},
      {"unveiled", [&] { view.SetDimmed(false); }},
  };
  std::vector<std::string> stale;
  plot.WhileMenuWaits([&] {
    for (const Step& step : steps) {
      step.act();
      // A paint may ask for another, which takes two more rounds.
      for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
      if (!ShownWhole(plot.screen.window, view)) stale.push_back(step.name);
      if (!ShownWhole(plot.screen.window, plot.screen.window.ScrollBar())) stale.push_back(step.name + ": scroll bar");
    }
  });
  EXPECT_EQ(stale, std::vector<std::string>{}) << "the screen differs from a full paint";
}

// The screen's colours of the canvas's background pixels under the
// selection's shade.
std::set<QRgb> ShadedBackground(QtScreen& screen, const PlotOverlay& overlay) {
  const QImage shown = Shown(screen.window, screen.window.View());
  std::set<QRgb> colours;
  for (int y = overlay.top; y <= overlay.bottom; ++y) {
    for (int x = overlay.shadeLeft; x <= overlay.shadeRight; ++x) {
      if (screen.canvas.ReadPixel(x, y) == screen.canvas.Background()) colours.insert(shown.pixel(x, y));
    }
  }
  return colours;
}

// A paint of part of the plot under a selection (the canvas changed in a
// few places, the shade stayed) shades each pixel once: the shade's
// background keeps the one colour, the colour a full paint gives it.
TEST(QtPlotPaint, ThePartsRepaintedUnderTheShadeAreShadedOnce) {
  struct Case {
    std::string name;
    std::function<void(MousePlot&)> act;
  };
  const std::vector<Case> cases = {
      {"two pixels far apart in the shade",
       [](MousePlot& plot) {
         plot.screen.canvas.Put(200, 120, Colour::Black);
         plot.screen.canvas.Put(380, 330, Colour::Black);
         plot.screen.window.Refresh();
       }},
      {"a drag of the draw mode across the shade",
       [](MousePlot& plot) {
         plot.session.drawing.on = true;
         PlotView& view = plot.View();
         QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(180, 150));
         for (int x = 190; x <= 380; x += 10) QTest::mouseMove(&view, QPoint(x, 150 + (x % 40) * 4));
         QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(380, 300));
       }},
  };
  for (const Case& c : cases) {
    MousePlot plot;
    std::set<QRgb> before, after;
    bool whole = false;
    plot.WhileMenuWaits([&] {
      Drag(&plot.View(), Qt::LeftButton, QPoint(150, 200), QPoint(400, 200));
      for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
      before = ShadedBackground(plot.screen, plot.control.Overlay());
      c.act(plot);
      for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
      after = ShadedBackground(plot.screen, plot.control.Overlay());
      whole = ShownWhole(plot.screen.window, plot.View());
    });
    ASSERT_EQ(before.size(), 1u) << c.name << ": the selection's shade after a full paint";
    EXPECT_NE(*before.begin(), VgaPalette()[plot.screen.canvas.Background()]) << c.name << ": shaded";
    EXPECT_EQ(after, before) << c.name << ": colours of the shade's background after the partial paint";
    EXPECT_TRUE(whole) << c.name << ": the screen differs from a full paint";
  }
}

// Counts the paints a widget gets.
struct PaintCounter : QObject {
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

// The scroll bar skips the paint of a value whose slider lies on the pixels
// of the one before, and the screen shows it as a full paint would after
// every single step, to its end and back.
TEST(QtPlotPaint, TheScrollBarRepaintsOnlyTheStepsThatShow) {
  MousePlot plot;
  QScrollBar& bar = plot.screen.window.ScrollBar();
  std::vector<std::string> stale;
  int steps = 0;
  int paints = 0;
  plot.WhileMenuWaits([&] {
    Wheel(&plot.View(), QPoint(344, 200), 240);
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    ASSERT_GT(bar.maximum(), bar.width() / 2) << "so that neighbouring values share slider pixels";
    PaintCounter counter(bar);
    const auto step = [&](int value) {
      const int before = counter.paints;
      bar.setValue(value);
      for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
      ++steps;
      paints += counter.paints - before;
      // (The full paint to compare with is itself a paint.)
      if (!ShownWhole(plot.screen.window, bar)) stale.push_back(std::to_string(value));
    };
    for (int value = bar.value() + 1; value <= bar.maximum(); ++value) step(value);
    for (int value = bar.maximum() - 1; value >= 0; --value) step(value);
  });
  EXPECT_EQ(stale, std::vector<std::string>{}) << "values whose scroll bar on the screen differs from a full paint";
  EXPECT_GT(paints, 0);
  EXPECT_LT(paints, steps);
}

}  // namespace
