// The plot's window repaints only what changed: the picture it keeps of the
// canvas, and what reaches the screen after each gesture, against a full
// paint of the same state.
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <string>
#include <utility>
#include <vector>

#include "app/command_loop.h"
#include "core/session.h"
#include "display/plot.h"
#include "display/session_view.h"
#include "platform/os.h"
#include "platform/qt/plot_picture.h"
#include "platform/qt/vga_palette.h"
#include "support/test_session.h"
#include "tests/qt/qt_screen.h"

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

TEST(QtPlotPicture, TakesTheChangedPixelsAndSaysWhereTheyLie) {
  Canvas canvas(300, 200, Colour::White);
  PlotPicture picture;
  EXPECT_EQ(picture.Take(canvas), QRect(0, 0, 300, 200)) << "the first take is all of it";
  EXPECT_EQ(Drawn(picture, canvas), Converted(canvas));

  struct Case {
    std::string name;
    std::vector<std::pair<QPoint, int>> puts;
    QRect changed;  // the pixels that differ afterwards; none when empty
  };
  const std::vector<Case> cases = {
      {"one pixel at the origin", {{{0, 0}, Colour::Black}}, QRect(0, 0, 1, 1)},
      {"the last pixel, in the row's short end", {{{299, 199}, Colour::LightRed}}, QRect(299, 199, 1, 1)},
      {"two far apart", {{{40, 7}, Colour::Blue}, {{250, 150}, Colour::Red}}, QRect(QPoint(40, 7), QPoint(250, 150))},
      {"put back as it was", {{{40, 7}, Colour::White}, {{40, 7}, Colour::Blue}}, QRect()},
  };
  for (const Case& c : cases) {
    for (const auto& [at, colour] : c.puts) canvas.Put(at.x(), at.y(), colour);
    ASSERT_FALSE(picture.Current(canvas)) << c.name;
    const QRect taken = picture.Take(canvas);
    EXPECT_TRUE(picture.Current(canvas)) << c.name;
    EXPECT_EQ(Drawn(picture, canvas), Converted(canvas)) << c.name;
    if (c.changed.isEmpty()) {
      EXPECT_TRUE(taken.isEmpty()) << c.name;
    } else {
      EXPECT_TRUE(taken.contains(c.changed)) << c.name << ": " << taken.x() << "," << taken.y() << " "
                                             << taken.width() << "x" << taken.height();
    }
    EXPECT_TRUE(picture.Take(canvas).isEmpty()) << c.name << ": nothing new";
  }

  canvas.Resize(120, 90);
  EXPECT_EQ(picture.Take(canvas), QRect(0, 0, 120, 90));
  EXPECT_EQ(Drawn(picture, canvas), Converted(canvas));
}

// The plot's widget as the screen shows it.
QImage OnScreen(QtScreen& screen) {
  PlotView& view = screen.window.View();
  const QPoint at = view.mapTo(&screen.window, QPoint(0, 0));
  return screen.window.screen()
      ->grabWindow(screen.window.winId(), at.x(), at.y(), view.width(), view.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

void Wheel(QWidget* widget, QPoint at, int delta) {
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

TEST(QtPlotPaint, TheScreenShowsAFullPaintAfterEveryGesture) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  SessionView control(session);
  screen.window.SetControl(&control);
  StartUp(session);
  std::vector<float> points(1000);
  for (int i = 0; i < 1000; ++i) points[static_cast<size_t>(i)] = static_cast<float>(i % 100) / 100.0f - 0.5f;
  InstallWaveform(session, points, 0.99f);
  session.waveform.sampleRate = 1e6f;
  DrawWaveform(session, 0, 1000);
  PlotView& view = screen.window.View();

  struct Step {
    std::string name;
    std::function<void()> act;
  };
  const std::vector<Step> steps = {
      {"wheel in", [&] { Wheel(&view, QPoint(344, 200), 120); }},
      {"right drag",
       [&] {
         QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(344, 200));
         QTest::mouseMove(&view, QPoint(330, 200));
         QTest::mouseMove(&view, QPoint(300, 200));
         QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(300, 200));
       }},
      {"left drag shades",
       [&] {
         QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 200));
         QTest::mouseMove(&view, QPoint(250, 200));
         QTest::mouseMove(&view, QPoint(400, 200));
         QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 200));
       }},
      {"shade narrowed",
       [&] {
         QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
         QTest::mouseMove(&view, QPoint(320, 200));
         QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(320, 200));
       }},
      {"cursors placed",
       [&] {
         QTest::mouseClick(&view, Qt::LeftButton, Qt::ControlModifier, QPoint(120, 200));
         QTest::mouseClick(&view, Qt::LeftButton, Qt::ControlModifier, QPoint(560, 200));
       }},
      {"Esc takes the shade off", [&] { QTest::keyClick(&screen.window, Qt::Key_Escape); }},
      {"Esc takes the cursors off", [&] { QTest::keyClick(&screen.window, Qt::Key_Escape); }},
      {"wheel out past everything", [&] { Wheel(&view, QPoint(500, 200), -480); }},
      {"a few pixels drawn",
       [&] {
         screen.canvas.Put(5, 5, Colour::Black);
         screen.canvas.Put(630, 470, Colour::Blue);
         screen.window.Refresh();
       }},
      {"veiled", [&] { view.SetDimmed(true); }},
      {"unveiled", [&] { view.SetDimmed(false); }},
  };
  std::vector<std::string> stale;
  Watchdog watchdog;
  Later([&] {
    for (const Step& step : steps) {
      step.act();
      QCoreApplication::processEvents();
      if (OnScreen(screen) != view.grab().toImage().convertToFormat(QImage::Format_RGB32)) stale.push_back(step.name);
    }
    screen.window.close();
  });
  screen.toolkit.RunMenuBar(session.shell.menuBar);
  EXPECT_EQ(stale, std::vector<std::string>{}) << "the screen differs from a full paint";
}

}  // namespace
