// The command loop on the real toolkit, played from the keyboard.
#include <QAction>

#include "app/command_loop.h"
#include "app/session.h"
#include "platform/os.h"
#include "platform/qt/menu_bar_runner.h"
#include "tests/qt/qt_screen.h"

namespace {

TEST(QtCommandLoop, SineFromTheKeyboardThenQuit) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  const auto boxOpen = [] { return ActiveBox() != nullptr; };
  const auto answer = [](const char* typed) {
    return [typed] {
      Type(typed);
      Press(Qt::Key_Return);
    };
  };
  bool editEnabledAfter = false;
  KeyScript script({
      {[] { return ActiveBox() == nullptr; }, [&] { MenuKeys(screen, Qt::Key_W, Qt::Key_S); }},
      {boxOpen, answer("100")},  // points
      {boxOpen, answer("2")},    // periods
      {boxOpen, answer("4")},    // peak-to-peak volts
      {[&] { return session.window.traceDrawn && ActiveBox() == nullptr; },
       [&] {
         editEnabledAfter = screen.toolkit.Menus().EntryAction(1)->isEnabled();
         MenuKeys(screen, Qt::Key_F, Qt::Key_Q);
       }},
      // The sine was never saved.
      {boxOpen, [] { Press(Qt::Key_D); }},
  });
  Watchdog watchdog;
  StartUp(session);
  RunCommandLoop(session, screen.toolkit);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(session.waveform.pointCount(), 100);
  EXPECT_FLOAT_EQ(session.waveform.amplitudeVpp(), 4.0f);
  EXPECT_TRUE(editEnabledAfter);
  // The trace is on the canvas: light red pixels inside the plot.
  int traced = 0;
  for (std::uint8_t pixel : screen.canvas.Pixels()) traced += pixel == Colour::LightRed;
  EXPECT_GT(traced, 500);
}

}  // namespace
