// The command loop on the real toolkit, played from the keyboard.
#include <QAction>
#include <deque>

#include "app/command_loop.h"
#include "core/session.h"
#include "platform/os.h"
#include "platform/qt/menu_bar_runner.h"
#include "tests/qt/qt_screen.h"

namespace {

// Plays steps in turn, each once its condition holds (checked every few
// milliseconds from whatever event loop is running).
class KeyScript {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> play;
  };

  explicit KeyScript(std::deque<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (busy_ || steps_.empty() || !steps_.front().ready()) return;
      Step step = std::move(steps_.front());
      steps_.pop_front();
      busy_ = true;
      step.play();
      busy_ = false;
    });
    timer_.start(5);
  }
  bool Done() const { return steps_.empty(); }

 private:
  std::deque<Step> steps_;
  QTimer timer_;
  bool busy_ = false;
};

void MenuKeys(QtScreen& screen, Qt::Key bar, Qt::Key item) {
  QApplication::setActiveWindow(&screen.window);
  QTest::keyClick(&screen.window, bar, Qt::AltModifier);
  if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(menu, item);
}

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
      {[&] { return session.waveform.traceDrawn == 1 && ActiveBox() == nullptr; },
       [&] {
         editEnabledAfter = screen.toolkit.Menus().EntryAction(1)->isEnabled();
         MenuKeys(screen, Qt::Key_F, Qt::Key_Q);
       }},
  });
  Watchdog watchdog;
  StartUp(session);
  RunCommandLoop(session);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(session.waveform.pointCount(), 100);
  EXPECT_FLOAT_EQ(session.waveform.amplitudeVpp, 4.0f);
  EXPECT_TRUE(editEnabledAfter);
  // The trace is on the canvas: light red pixels inside the plot.
  int traced = 0;
  for (std::uint8_t pixel : screen.canvas.Pixels()) traced += pixel == Colour::LightRed;
  EXPECT_GT(traced, 500);
}

}  // namespace
