// The spectrum pane in the real window: Alt+A S opens it, its keys and the
// pointer work it while the menu bar waits, and it sits under the plot or
// beside it as the window's shape allows.
#include <QMenu>
#include <cmath>
#include <numbers>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "app/spectrum_view.h"
#include "app/session.h"
#include "display/plot.h"
#include "app/session_view.h"
#include "display/view_scale.h"
#include "platform/os.h"
#include "support/sine_points.h"
#include "support/test_session.h"
#include "tests/qt/qt_screen.h"

namespace {

// The window with its plot and pane controls over a session holding a
// 1000-point sine of 5 periods at 1 MHz.
struct PaneScreen {
  PaneScreen() : session(screen.toolkit, screen.canvas, os), plot(session), spectrum(session) {
    screen.window.SetControl(&plot);
    screen.window.SetSpectrumControl(&spectrum);
    screen.toolkit.SetResizeHandler([this](int width, int height) {
      FitCanvas(screen.canvas, width, height);
      RedrawScreen(session);
    });
    StartUp(session);
    InstallWaveform(session, SinePoints(1000, 5, 2.0), 4.0f);
    session.waveform.sampleRate = 1.0e6f;
    session.view.DrawPoints(0, 1000);
  }

  // Runs the menu bar while the user does what `user` does, then closes the
  // window (File / Quit unless a pick ended the run before).
  MenuChoice RunMenuBar(std::function<void()> user) {
    Watchdog watchdog;
    UpdateMenuStates(session);
    Later([this, user] {
      QApplication::setActiveWindow(&screen.window);
      // The layout settles first (a pane just shown takes its room).
      QApplication::processEvents();
      user();
      if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
      screen.window.close();
    });
    return screen.toolkit.RunMenuBar(session.shell.menuBar);
  }

  QtScreen screen;
  PosixOs os;
  Session session;
  SessionView plot;
  SessionSpectrum spectrum;
};

// A key as the user presses it: to the widget with the keyboard focus.
void Key(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr ? focus : &window, key, modifiers);
  QApplication::processEvents();
}

TEST(QtSpectrumPane, AltASOpensItAndItsKeysAndThePointerWorkIt) {
  PaneScreen s;
  s.screen.window.resize(1000, 900);
  SpectrumPaneView& pane = s.screen.window.Spectrum();
  EXPECT_FALSE(pane.isVisible());

  const MenuChoice choice = s.RunMenuBar([&] {
    Key(s.screen.window, Qt::Key_A, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "Alt+A opens Analyze";
    QTest::keyClick(menu, Qt::Key_S);
  });
  ASSERT_EQ(choice, ChoiceOf(MenuItemId::Spectrum));
  DispatchCommand(s.session, ChoiceMenu(choice), ChoiceItem(choice));

  s.RunMenuBar([&] {
    ASSERT_TRUE(pane.isVisible());
    // It opens with 2 of the 5 parts of the room the plot's column shares.
    const int column = s.screen.window.View().parentWidget()->height();
    EXPECT_NEAR(pane.height(), (pane.height() + column) * 2 / 5, 3);
    EXPECT_GE(pane.geometry().top(), s.screen.window.View().geometry().bottom()) << "under the plot";
    EXPECT_EQ(s.spectrum.Picture().readouts.fundamentalLine, 5);
    EXPECT_NEAR(s.spectrum.Picture().readouts.fundamentalDbv, 3.0103, 1e-3);
    const Canvas& canvas = pane.PaneCanvas();
    EXPECT_EQ(canvas.ScreenWidth(), static_cast<int>(std::lround(pane.width() * pane.devicePixelRatioF())));

    // L: the log axis; P: as played; N: the next window (for a selection).
    std::uint64_t drawn = canvas.Generation();
    Key(s.screen.window, Qt::Key_L);
    EXPECT_TRUE(s.session.spectrum.logAxis);
    EXPECT_NE(canvas.Generation(), drawn);
    Key(s.screen.window, Qt::Key_P);
    EXPECT_TRUE(s.session.spectrum.played);
    EXPECT_TRUE(s.spectrum.Picture().played);
    EXPECT_GT(s.spectrum.Picture().readouts.thdDb, -100.0) << "the codes' harmonics";
    Key(s.screen.window, Qt::Key_N);
    EXPECT_EQ(s.session.spectrum.window, SpectrumWindow::BlackmanHarris);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened";

    // The pointer over the fundamental's column reads it.
    const SpectrumPicture& picture = s.spectrum.Picture();
    const SpectrumPaneLayout& layout = s.spectrum.Layout();
    const std::vector<int> columns = ColumnLines(picture.spectrum, layout, picture.logAxis);
    const int at = layout.left + static_cast<int>(std::find(columns.begin(), columns.end(), 5) - columns.begin());
    const double ratio = pane.devicePixelRatioF();
    QTest::mouseMove(&pane, QPoint(static_cast<int>(at / ratio), pane.height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(s.spectrum.PointerLine(), 5);
  });

  // A selection: the pane takes that range, with the chosen window.
  s.session.marks.selection = {0, 400};
  s.RunMenuBar([] {});
  EXPECT_EQ(s.spectrum.Picture().extent, "points 0 .. 399, Blackman-Harris window");

  // Analyze / Spectrum again closes it; its keys are the window's again.
  DispatchCommand(s.session, MenuItemId::Spectrum);
  s.RunMenuBar([&] {
    EXPECT_FALSE(pane.isVisible());
    Key(s.screen.window, Qt::Key_L);
    EXPECT_TRUE(s.session.spectrum.logAxis) << "unchanged while closed";
  });
}

TEST(QtSpectrumPane, SitsBesideThePlotOnAWideWindow) {
  PaneScreen s;
  s.session.spectrum.open = true;
  s.screen.window.resize(1600, 800);
  s.RunMenuBar([&] {
    SpectrumPaneView& pane = s.screen.window.Spectrum();
    ASSERT_TRUE(pane.isVisible());
    EXPECT_GE(pane.geometry().left(), s.screen.window.View().geometry().right());
    EXPECT_GE(pane.width(), 300);
    EXPECT_GE(s.screen.window.View().width(), 480);
  });
}

TEST(PaneBeside, ThePaneTakesTheSideWhereItsPictureIsLarger) {
  const QSize plot(480, 400);
  struct Case {
    QSize area;
    bool beside;
  };
  const Case cases[] = {
      {{1000, 830}, false},  // a tall window: a wide pane under the plot
      {{1600, 730}, true},   // a wide one: beside
      {{819, 525}, true},    // a small screen: a pane under would be a strip
      {{800, 1000}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(PaneBeside(c.area, plot), c.beside) << c.area.width() << "x" << c.area.height();
}

}  // namespace
