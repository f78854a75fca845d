// The Process menu in the real window, played from the keyboard: a filter
// through its form, then Edit / Undo.
#include <QAction>
#include <deque>

#include "app/command_loop.h"
#include "core/session.h"
#include "display/session_view.h"
#include "platform/os.h"
#include "platform/qt/menu_bar_runner.h"
#include "synth/filters.h"
#include "tests/qt/qt_screen.h"

namespace {

// Plays steps in turn, each once its condition holds (checked every few
// milliseconds from whatever event loop is running).
class ProcessKeyScript {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> play;
  };

  explicit ProcessKeyScript(std::deque<Step> steps) : steps_(std::move(steps)) {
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

void ProcessMenuKeys(QtScreen& screen, Qt::Key bar, Qt::Key item) {
  QApplication::setActiveWindow(&screen.window);
  QTest::keyClick(&screen.window, bar, Qt::AltModifier);
  if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(menu, item);
}

TEST(QtProcess, AFilterFromItsFormIsOneUndoStep) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  const auto boxOpen = [] { return ActiveBox() != nullptr; };
  const auto closed = [&] { return session.waveform.traceDrawn == 1 && ActiveBox() == nullptr; };
  const auto answer = [](const char* typed) {
    return [typed] {
      Type(typed);
      Press(Qt::Key_Return);
    };
  };
  std::vector<float> sine, filtered;
  ProcessKeyScript script({
      {[] { return ActiveBox() == nullptr; }, [&] { ProcessMenuKeys(screen, Qt::Key_W, Qt::Key_S); }},
      {boxOpen, answer("100")},  // points
      {boxOpen, answer("2")},    // periods
      {boxOpen, answer("4")},    // peak-to-peak volts
      {[&] { return session.waveform.pointCount() == 100 && closed(); },
       [&] {
         sine = session.waveform.points;
         ProcessMenuKeys(screen, Qt::Key_P, Qt::Key_F);
       }},
      {boxOpen,
       [] {
         Press(Qt::Key_H, Qt::AltModifier);  // high-pass
         Press(Qt::Key_R, Qt::AltModifier);  // the corner, all selected
         Type("2000000");
         Press(Qt::Key_D, Qt::AltModifier);  // the order
         Type("3");
         Press(Qt::Key_O, Qt::AltModifier);
       }},
      {[&] { return session.waveform.points != sine && closed(); },
       [&] {
         filtered = session.waveform.points;
         ProcessMenuKeys(screen, Qt::Key_E, Qt::Key_U);
       }},
      {[&] { return session.waveform.points == sine && closed(); },
       [&] { ProcessMenuKeys(screen, Qt::Key_F, Qt::Key_Q); }},
  });
  Watchdog watchdog;
  StartUp(session);
  RunCommandLoop(session);
  EXPECT_TRUE(script.Done());
  ASSERT_EQ(sine.size(), 100u);
  const FilterRequest highPass{FilterKind::HighPass, 2e6, 0.0, 3, true};
  EXPECT_EQ(filtered, ApplyFilter(sine, 40e6, highPass)) << "the form's filter, periodic by default";
  EXPECT_EQ(session.waveform.points, sine) << "Undo restores the points";
  EXPECT_EQ(screen.toolkit.Menus().EntryAction(9)->text().remove(QLatin1Char('&')), QStringLiteral(" Process"));
}

TEST(QtProcess, TheMeasurementsPanelFollowsTheEdits) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  SessionView control(session);
  screen.window.SetControl(&control);
  const auto boxOpen = [] { return ActiveBox() != nullptr; };
  const auto closed = [&] { return session.waveform.traceDrawn == 1 && ActiveBox() == nullptr; };
  const auto answer = [](const char* typed) {
    return [typed] {
      Type(typed);
      Press(Qt::Key_Return);
    };
  };
  QString shown, afterEdit, hidden = QStringLiteral("not read");
  ProcessKeyScript script({
      {[] { return ActiveBox() == nullptr; }, [&] { ProcessMenuKeys(screen, Qt::Key_W, Qt::Key_Q); }},
      {boxOpen, answer("1000")},  // points
      {boxOpen, answer("4")},     // periods
      {boxOpen, answer("2")},     // peak-to-peak volts
      {[&] { return session.waveform.pointCount() == 1000 && closed(); },
       [&] { ProcessMenuKeys(screen, Qt::Key_A, Qt::Key_M); }},
      {[&] { return !screen.window.MeasurementReadout().isEmpty(); },
       [&] {
         shown = screen.window.MeasurementReadout();
         ProcessMenuKeys(screen, Qt::Key_P, Qt::Key_N);
       }},
      {boxOpen,
       [] {
         Press(Qt::Key_R, Qt::AltModifier);
         Type("0.5");
         Press(Qt::Key_O, Qt::AltModifier);
       }},
      {[&] { return screen.window.MeasurementReadout() != shown && closed(); },
       [&] {
         afterEdit = screen.window.MeasurementReadout();
         ProcessMenuKeys(screen, Qt::Key_A, Qt::Key_M);
       }},
      {[&] { return screen.window.MeasurementReadout().isEmpty(); },
       [&] {
         hidden = screen.window.MeasurementReadout();
         ProcessMenuKeys(screen, Qt::Key_F, Qt::Key_Q);
       }},
  });
  Watchdog watchdog;
  StartUp(session);
  RunCommandLoop(session);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Whole waveform\nVpp         2.0000 V\n"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Duty        50.00 %"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Frequency   160.000 kHz"))) << shown.toStdString();
  EXPECT_FALSE(afterEdit.contains(QStringLiteral("Vpp         2.0000 V"))) << "the noise widens it";
  EXPECT_TRUE(hidden.isEmpty());
}

}  // namespace
