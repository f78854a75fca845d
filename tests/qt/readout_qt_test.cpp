// Undo on its shortcut while the menu bar waits, and the readout under the
// mouse, on the real window.
#include <QAction>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "model/history.h"
#include "app/session.h"
#include "display/layout.h"
#include "display/plot.h"
#include "app/session_view.h"
#include "platform/os.h"
#include "platform/qt/menu_bar_runner.h"
#include "support/test_session.h"
#include "tests/qt/qt_screen.h"

namespace {

std::vector<float> Ramp(int n) {
  std::vector<float> points(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) points[static_cast<size_t>(i)] = -0.5f + 0.01f * static_cast<float>(i);
  return points;
}

// Runs the menu bar while the user presses the key on the window; then the
// window closes, so a key that chose nothing ends the run as File / Quit.
MenuChoice RunWithShortcut(QtScreen& screen, Session& session, QKeyCombination key) {
  Watchdog watchdog;
  UpdateMenuStates(session);
  Later([&screen, key] {
    QApplication::setActiveWindow(&screen.window);
    QTest::keyClick(&screen.window, key.key(), key.keyboardModifiers());
    screen.window.close();
  });
  return screen.toolkit.RunMenuBar(session.shell.menuBar);
}

TEST(QtUndo, CtrlZAndCtrlYReachUndoAndRedoWhileTheMenuBarWaits) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  StartUp(session);
  const auto ctrlZ = Qt::ControlModifier | Qt::Key_Z;
  const auto ctrlY = Qt::ControlModifier | Qt::Key_Y;
  EXPECT_EQ(RunWithShortcut(screen, session, ctrlZ), ChoiceOf(MenuItemId::Quit)) << "nothing to undo";

  InstallWaveform(session, Ramp(100), 0.99f);
  session.view.DrawPoints(0, 100);
  DispatchCommand(session, MenuItemId::Clear);  // Clear: no waveform, Edit disabled by the waveform rule
  ASSERT_EQ(session.waveform.pointCount(), 0);

  const MenuChoice undo = RunWithShortcut(screen, session, ctrlZ);
  EXPECT_EQ(undo, ChoiceOf(MenuItemId::Undo));
  DispatchCommand(session, ChoiceMenu(undo), ChoiceItem(undo));
  EXPECT_EQ(session.waveform.pointCount(), 100);
  EXPECT_TRUE(session.window.traceDrawn);

  EXPECT_EQ(RunWithShortcut(screen, session, ctrlY), ChoiceOf(MenuItemId::Redo));
  EXPECT_EQ(screen.toolkit.Menus().ItemAction(EditMenu, PositionOf(MenuItemId::Undo).item)->shortcut(), QKeySequence(ctrlZ));
}

TEST(QtReadout, MouseOverThePlotShowsThePointUnderIt) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  SessionView control(session);
  screen.window.SetControl(&control);
  StartUp(session);
  PlotView& view = screen.window.View();
  QTest::mouseMove(&view, QPoint(300, 200));
  EXPECT_EQ(screen.window.Readout(), QString()) << "no waveform";

  // The mouse stays; the plot drawn, the line comes up to date.
  InstallWaveform(session, Ramp(100), 0.99f);
  session.waveform.sampleRate = 40000000.0f;
  session.view.DrawPoints(0, 100);
  view.RepaintIfChanged();
  EXPECT_EQ(screen.window.Readout(), QStringLiteral("Point 41   -0.0900 V   1.025 µs"));

  QTest::mouseMove(&view, QPoint(344, 200));
  EXPECT_EQ(screen.window.Readout(), QStringLiteral("Point 50   0.0000 V   1.250 µs"));
  QTest::mouseMove(&view, QPoint(609, 300));
  EXPECT_EQ(screen.window.Readout(), QStringLiteral("Point 99   0.4900 V   2.475 µs"));

  DispatchCommand(session, MenuItemId::Mirror);  // mirror
  view.RepaintIfChanged();
  EXPECT_EQ(screen.window.Readout(), QStringLiteral("Point 99   -0.4900 V   2.475 µs"));

  QTest::mouseMove(&view, QPoint(20, 300));  // left of the plot
  EXPECT_EQ(screen.window.Readout(), QString());
  // The status line lies under the plot, which keeps the canvas size.
  EXPECT_EQ(view.size(), QSize(640, 480));
}

}  // namespace
