// The Process menu in the real window, played from the keyboard: a filter
// through its form, then Edit / Undo.
#include <QAction>
#include <deque>

#include "app/command_loop.h"
#include "app/session.h"
#include "app/session_view.h"
#include "platform/os.h"
#include "platform/qt/menu_bar_runner.h"
#include "synth/filters.h"
#include "tests/qt/qt_screen.h"

namespace {

// Types the text into the open prompt and accepts it.
std::function<void()> AnswerPrompt(const char* typed) {
  // The closure keeps the pointer, not a copy of the text, so the text must live until the step is
  // played; string literals do.
  return [typed] {
    Type(typed);
    Press(Qt::Key_Return);
  };
}

// A timer plays the script from inside the event loops that RunCommandLoop runs, so all steps are
// laid out before that call. The points copied on the way are compared only after Quit has ended
// the loop.
TEST(QtProcess, AFilterFromItsFormIsOneUndoStep) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  const auto boxOpen = [] { return ActiveBox() != nullptr; };
  // Waiting for the drawn trace as well keeps the next menu keys from going out before the plot is
  // finished.
  const auto closed = [&] { return session.window.traceDrawn && ActiveBox() == nullptr; };
  std::vector<float> sine, filtered;
  KeyScript script({
      {[] { return ActiveBox() == nullptr; }, [&] { MenuKeys(screen, Qt::Key_W, Qt::Key_S); }},
      {boxOpen, AnswerPrompt("100")},  // points
      {boxOpen, AnswerPrompt("2")},    // periods
      {boxOpen, AnswerPrompt("4")},    // peak-to-peak volts
      {[&] { return session.waveform.pointCount() == 100 && closed(); },
       [&] {
         sine = session.waveform.points();
         MenuKeys(screen, Qt::Key_R, Qt::Key_F);
       }},
      {boxOpen,
       [] {
         // The Alt keys reach the form's fields directly, so the step does not depend on the tab
         // order.
         Press(Qt::Key_H, Qt::AltModifier);  // high-pass
         Press(Qt::Key_R, Qt::AltModifier);  // the corner, all selected
         Type("2000000");
         Press(Qt::Key_D, Qt::AltModifier);  // the order
         Type("3");
         Press(Qt::Key_O, Qt::AltModifier);
       }},
      {[&] { return session.waveform.points() != sine && closed(); },
       [&] {
         filtered = session.waveform.points();
         MenuKeys(screen, Qt::Key_E, Qt::Key_U);
       }},
      {[&] { return session.waveform.points() == sine && closed(); },
       [&] { MenuKeys(screen, Qt::Key_F, Qt::Key_Q); }},
      // The sine was never saved.
      {boxOpen, [] { Press(Qt::Key_D); }},
  });
  Watchdog watchdog;
  StartUp(session);
  RunCommandLoop(session, screen.toolkit);
  EXPECT_TRUE(script.Done());
  // Stops here if the script broke off before the copy was taken, so the filter is not run on an
  // empty waveform.
  ASSERT_EQ(sine.size(), 100u);
  // Holds the corner and order typed into the form. The expected points come from calling the
  // filter directly, so this checks what the form passes on, not the filter's arithmetic.
  const FilterRequest highPass{FilterKind::HighPass, 2e6, 0.0, 3, true};
  EXPECT_EQ(filtered, ApplyFilter(sine, 40e6, highPass)) << "the form's filter, periodic by default";
  EXPECT_EQ(session.waveform.points(), sine) << "Undo restores the points";
  EXPECT_EQ(screen.toolkit.Menus().EntryAction(9)->text().remove(QLatin1Char('&')), QStringLiteral(" Process"));
}

TEST(QtProcess, TheMeasurementsPanelFollowsTheEdits) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  SessionView control(session);
  screen.window.SetControl(&control);
  const auto boxOpen = [] { return ActiveBox() != nullptr; };
  const auto closed = [&] { return session.window.traceDrawn && ActiveBox() == nullptr; };
  // Starts non-empty so that the last check fails if the step that reads the hidden panel was
  // never played.
  QString shown, afterEdit, hidden = QStringLiteral("not read");
  KeyScript script({
      {[] { return ActiveBox() == nullptr; }, [&] { MenuKeys(screen, Qt::Key_W, Qt::Key_Q); }},
      {boxOpen, AnswerPrompt("1000")},  // points
      {boxOpen, AnswerPrompt("4")},     // periods
      {boxOpen, AnswerPrompt("2")},     // peak-to-peak volts
      {[&] { return session.waveform.pointCount() == 1000 && closed(); },
       [&] { MenuKeys(screen, Qt::Key_A, Qt::Key_M); }},
      {[&] { return !screen.window.MeasurementReadout().isEmpty(); },
       [&] {
         shown = screen.window.MeasurementReadout();
         MenuKeys(screen, Qt::Key_R, Qt::Key_N);
       }},
      {boxOpen,
       [] {
         Press(Qt::Key_R, Qt::AltModifier);
         Type("0.5");
         Press(Qt::Key_O, Qt::AltModifier);
       }},
      {[&] { return screen.window.MeasurementReadout() != shown && closed(); },
       [&] {
         // No menu command touches the panel between the edit and this step, so the new text comes
         // from the edit itself. The keys that opened the panel now close it.
         afterEdit = screen.window.MeasurementReadout();
         MenuKeys(screen, Qt::Key_A, Qt::Key_M);
       }},
      {[&] { return screen.window.MeasurementReadout().isEmpty(); },
       [&] {
         hidden = screen.window.MeasurementReadout();
         MenuKeys(screen, Qt::Key_F, Qt::Key_Q);
       }},
      {boxOpen, [] { Press(Qt::Key_D); }},
  });
  Watchdog watchdog;
  StartUp(session);
  RunCommandLoop(session, screen.toolkit);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Whole waveform\nVpp         2.0000 V\n"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Duty        50.00 %"))) << shown.toStdString();
  // 1000 points over 4 periods make 250 points a period; at 40 MHz that lasts 6.25 µs, which is
  // 160 kHz.
  EXPECT_TRUE(shown.contains(QStringLiteral("Frequency   160.000 kHz"))) << shown.toStdString();
  // An empty text would pass here too; Done() above shows that the step which read it was played.
  EXPECT_FALSE(afterEdit.contains(QStringLiteral("Vpp         2.0000 V"))) << "the noise widens it";
  EXPECT_TRUE(hidden.isEmpty());
}

}  // namespace
