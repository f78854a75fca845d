#include <functional>
#include <QFontMetrics>
#include <clocale>
#include <cstdlib>
#include <set>

#include "app/command_loop.h"
#include "app/window_title.h"
#include "app/session.h"
#include "core/text_format.h"
#include "display/layout.h"
#include "display/view_scale.h"
#include "platform/os.h"
#include "tests/qt/qt_screen.h"

namespace {

constexpr int kGreen = 2;

// The smallest rectangle holding every pixel that is not the background.
QRect DrawnArea(const Canvas& canvas, std::vector<int>* colours = nullptr) {
  QRect area;
  for (int y = 0; y < canvas.ScreenHeight(); ++y) {
    for (int x = 0; x < canvas.ScreenWidth(); ++x) {
      const int colour = canvas.ReadPixel(x, y);
      if (colour == canvas.Background()) continue;
      area |= QRect(x, y, 1, 1);
      if (colours != nullptr && std::find(colours->begin(), colours->end(), colour) == colours->end()) {
        colours->push_back(colour);
      }
    }
  }
  return area;
}

TEST(QtText, OpaqueMonospaceTextFromTheBaselineAndTurnedDownward) {
  QtTextRenderer text;
  const QFontMetrics metrics(text.Font());
  const int advance = metrics.horizontalAdvance(QLatin1Char('M'));
  EXPECT_LE(advance, 8);  // the status texts do not overlap on a 640-pixel screen
  EXPECT_GE(advance, 6);
  EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("i")), advance);

  Canvas canvas(200, 200, Colour::White);
  canvas.SetTextRenderer(&text);
  canvas.SetPenColour(Colour::Red);
  canvas.SetBackColour(kGreen);
  canvas.MovePen(20, 50);
  canvas.DrawText("VOLTS");
  std::vector<int> colours;
  EXPECT_EQ(DrawnArea(canvas, &colours),
            QRect(20, 50 - metrics.ascent(), 5 * advance, metrics.ascent() + metrics.descent()));
  std::sort(colours.begin(), colours.end());
  EXPECT_EQ(colours, (std::vector<int>{kGreen, Colour::Red}));

  Canvas turned(200, 200, Colour::White);
  turned.SetTextRenderer(&text);
  turned.SetBackColour(kGreen);
  turned.SetTextAngle(2700);
  turned.MovePen(100, 20);
  turned.DrawText("VOLTS");
  // Running downward, the tops of the letters to the right of the start.
  EXPECT_EQ(DrawnArea(turned),
            QRect(100 - metrics.descent() + 1, 20, metrics.ascent() + metrics.descent(), 5 * advance));
}

TEST(QtWindow, ResizeRedrawsThePlotAtTheNewSize) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  screen.toolkit.SetResizeHandler([&](int width, int height) {
    screen.canvas.Resize(width, height);
    RedrawScreen(session);
  });
  StartUp(session);
  const auto frameAt = [&](int width, int height) {
    const ScreenLayout layout = ComputeLayout(width, height);
    return screen.canvas.ReadPixel(layout.PlotLeft(), layout.PlotBottom()) == Colour::Black &&
           screen.canvas.ReadPixel(layout.PlotRight(), layout.PlotTop() - 1) == Colour::Black;
  };
  ASSERT_TRUE(frameAt(640, 480));
  const int menuHeight = screen.window.height() - screen.window.View().height();

  // A resize while a command runs waits for the menu bar.
  screen.window.resize(800, 600 + menuHeight);
  QCoreApplication::processEvents();
  EXPECT_EQ(screen.canvas.ScreenWidth(), 640);

  Watchdog watchdog;
  QSize first, second, secondView;
  bool firstFrame = false, oldFrameGone = false, secondFrame = false;
  Later([&] {
    first = QSize(screen.canvas.ScreenWidth(), screen.canvas.ScreenHeight());
    firstFrame = frameAt(800, 600);
    oldFrameGone = screen.canvas.ReadPixel(609, 444) == Colour::White;
    // While the menu bar waits, a resize applies at once.
    screen.window.resize(720, 500 + menuHeight);
    QCoreApplication::processEvents();
    second = QSize(screen.canvas.ScreenWidth(), screen.canvas.ScreenHeight());
    secondView = screen.window.View().size();
    secondFrame = frameAt(second.width(), second.height());
    screen.window.close();
  });
  screen.toolkit.RunMenuBar(session.shell.menuBar);
  EXPECT_EQ(first, QSize(800, 600));
  EXPECT_TRUE(firstFrame);
  EXPECT_TRUE(oldFrameGone);
  EXPECT_EQ(second, secondView);
  EXPECT_EQ(second.width(), 720);
  EXPECT_TRUE(secondFrame);
}

TEST(QtWindow, TheTitleFollowsTheWaveformEachTimeTheMenuBarWaits) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  screen.toolkit.SetTitleSource([&] { return WindowTitle(session); });
  StartUp(session);
  std::vector<QString> shown;
  for (const bool edited : {false, true}) {
    if (edited) session.waveform.SetPoints(std::vector<float>(16, 0.5f), NominalAmplitude::Kept);
    Watchdog watchdog;
    Later([&] {
      shown.push_back(screen.window.windowTitle());
      screen.window.close();
    });
    screen.toolkit.RunMenuBar(session.shell.menuBar);
  }
  EXPECT_EQ(shown, (std::vector<QString>{"ZEP - new.wav", "ZEP - new.wav *"}));
}

TEST(QtWindow, LargerPlotsScaleTheirTextsAndLines) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  screen.toolkit.SetResizeHandler([&](int width, int height) {
    FitCanvas(screen.canvas, width, height);
    RedrawScreen(session);
  });
  StartUp(session);
  screen.window.resize(1920, 1080);
  Watchdog watchdog;
  Later([&] { screen.window.close(); });
  screen.toolkit.RunMenuBar(session.shell.menuBar);
  const ScreenLayout layout = ComputeLayout(screen.canvas.ScreenWidth(), screen.canvas.ScreenHeight());
  EXPECT_GE(layout.ru, 90);
  EXPECT_GE(screen.text.Font().pixelSize(), 12);
  const int x = layout.PlotLeft() + layout.cu / 2;
  EXPECT_EQ(screen.canvas.ReadPixel(x, layout.PlotBottom()), Colour::Black);
  EXPECT_EQ(screen.canvas.ReadPixel(x, layout.PlotBottom() + 1), Colour::Black) << "frame lines are 2 pixels";
}

TEST(QtWindow, OpensAtFourFifthsOfTheScreenCentredNeverBelowTheSmallestNorAboveTheScreen) {
  struct Case {
    QRect available;
    QSize smallest;
    QRect frame;
  };
  const Case cases[] = {
      {QRect(0, 0, 1920, 1080), QSize(640, 560), QRect(192, 108, 1536, 864)},
      {QRect(0, 0, 800, 600), QSize(660, 590), QRect(70, 5, 660, 590)},
      {QRect(1920, 0, 1280, 1024), QSize(640, 560), QRect(2048, 102, 1024, 819)},
      {QRect(0, 0, 640, 480), QSize(640, 590), QRect(0, 0, 640, 480)},
      {QRect(100, 30, 600, 400), QSize(640, 590), QRect(100, 30, 600, 400)},
      {QRect(0, 0, 960, 540), QSize(640, 587), QRect(96, 0, 768, 540)},
  };
  for (const Case& c : cases) EXPECT_EQ(StartGeometry(c.available, c.smallest), c.frame) << c.available.width();
}

// The plot's text for the window's text size: the room the window's text
// takes from the plot makes the plot's text smaller as it grows.
TEST(QtWindow, TakesTheTextSizeNearestThePlotsWhereverTheSearchStarts) {
  struct Case {
    const char* name;
    std::function<int(int)> plotTextAt;
    int size;
  };
  const Case cases[] = {
      {"a size where both agree", [](int text) { return (600 - 5 * text) / 25; }, 20},
      {"none agree: the plot's text a step over", [](int text) { return text <= 13 ? 14 : 12; }, 13},
      {"none agree: the plot's text a step under", [](int text) { return text <= 12 ? 14 : 12; }, 13},
      {"none agree: as near either way", [](int text) { return text <= 12 ? 14 : 11; }, 12},
      {"the plot's text stops at a size", [](int text) { return text <= 15 ? 15 : 14; }, 15},
      {"the plot's text is the same at every size", [](int) { return 9; }, 9},
      {"a plot with no room for text", [](int) { return 0; }, 1},
  };
  for (const Case& c : cases) {
    for (int start : {1, 12, 40}) EXPECT_EQ(WindowTextSize(start, c.plotTextAt), c.size) << c.name << ", from " << start;
  }
}

// Each size measured loads font faces: where the plot's text and the
// window's agree, the search measures no larger size.
TEST(QtWindow, TheTextSizeSearchMeasuresNoSizePastOneThatAgrees) {
  std::set<int> measured;
  const auto plotTextAt = [&](int text) {
    measured.insert(text);
    return text <= 19 ? 19 : 18;
  };
  EXPECT_EQ(WindowTextSize(14, plotTextAt), 19);
  EXPECT_EQ(measured, (std::set<int>{14, 19}));
}

TEST(QtApplication, NumbersUseAPointWhateverTheLocale) {
  // The test program runs with LC_ALL=de_DE.UTF-8, taken up by QApplication.
  const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
  if (ctype.find("de_DE") == std::string::npos) GTEST_SKIP() << "no German locale here";
  EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
  EXPECT_EQ(Format("%f", 1.5), "1.500000");
  EXPECT_EQ(Format("Amplitude=%-7.4fVpp ", 2.5), "Amplitude=2.5000 Vpp ");
  EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);
}

}  // namespace
