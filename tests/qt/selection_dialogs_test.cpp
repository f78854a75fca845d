// A selection dragged on the real plot, then the commands that take it as
// their defaults, answered in their real dialogs.
#include <QLineEdit>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "app/session.h"
#include "display/plot.h"
#include "app/session_view.h"
#include "platform/os.h"
#include "support/test_session.h"
#include "synth/math_form.h"
#include "platform/qt/form_dialog.h"
#include "tests/qt/qt_screen.h"

namespace {

struct DialogPlot {
  DialogPlot() : session(screen.toolkit, screen.canvas, os), control(session) {
    screen.window.SetControl(&control);
    StartUp(session);
    std::vector<float> points(1000);
    for (int i = 0; i < 1000; ++i) points[static_cast<size_t>(i)] = static_cast<float>(i % 50) / 50.0f;
    InstallWaveform(session, points, 1.0f);
    session.view.DrawPoints(0, 1000);
    // Columns 132 and 344 show points 100 and 500 of the full view.
    Watchdog watchdog;
    Later([this] {
      QTest::mousePress(&screen.window.View(), Qt::LeftButton, Qt::NoModifier, QPoint(132, 200));
      QTest::mouseMove(&screen.window.View(), QPoint(200, 200));
      QTest::mouseMove(&screen.window.View(), QPoint(344, 200));
      QTest::mouseRelease(&screen.window.View(), Qt::LeftButton, Qt::NoModifier, QPoint(344, 200));
      screen.window.close();
    });
    screen.toolkit.RunMenuBar(session.shell.menuBar);
  }

  // The text the open prompt starts with.
  static QString PromptText() {
    QWidget* box = ActiveBox();
    auto* entry = box != nullptr ? box->findChild<QLineEdit*>() : nullptr;
    return entry != nullptr ? entry->text() : QStringLiteral("(no prompt)");
  }

  QtScreen screen;
  PosixOs os;
  Session session;
  SessionView control;
};

TEST(QtSelectionDefaults, ZoomWindowTakesTheSelectionWithTheTraceVeiledBehind) {
  DialogPlot plot;
  ASSERT_EQ(plot.session.marks.selection, (PointRange{100, 401}));
  QString lower, upper;
  bool drawnWhileAsked = false, veiled = false;
  Watchdog watchdog;
  Later([&] {
    lower = DialogPlot::PromptText();
    drawnWhileAsked = plot.session.window.traceDrawn;
    veiled = plot.screen.window.View().Dimmed();
    Press(Qt::Key_Return);
    Later([&] {
      upper = DialogPlot::PromptText();
      Press(Qt::Key_Return);
    });
  });
  DispatchCommand(plot.session, MenuItemId::ZoomWindow);
  EXPECT_EQ(lower, QStringLiteral("100"));
  EXPECT_EQ(upper, QStringLiteral("501"));
  EXPECT_TRUE(drawnWhileAsked);
  EXPECT_TRUE(veiled);
  EXPECT_FALSE(plot.screen.window.View().Dimmed());
  EXPECT_EQ(plot.session.window.first, 100);
  EXPECT_EQ(plot.session.window.end, 501);
}

TEST(QtSelectionDefaults, SetToDcTakesTheSelectionsStartAndLength) {
  DialogPlot plot;
  QString start, length;
  Watchdog watchdog;
  Later([&] {
    start = DialogPlot::PromptText();
    Press(Qt::Key_Return);
    Later([&] {
      length = DialogPlot::PromptText();
      Press(Qt::Key_Return);
      Later([&] {
        Type("3");
        Press(Qt::Key_Return);
      });
    });
  });
  DispatchCommand(plot.session, MenuItemId::SetDc);
  EXPECT_EQ(start, QStringLiteral("100"));
  EXPECT_EQ(length, QStringLiteral("401"));
  EXPECT_EQ(plot.session.waveform.points()[99], 49.0f / 50.0f);
  EXPECT_EQ(plot.session.waveform.points()[100], 3.0f);
  EXPECT_EQ(plot.session.waveform.points()[500], 3.0f);
  EXPECT_EQ(plot.session.waveform.points()[501], 1.0f / 50.0f);
}

TEST(QtSelectionDefaults, MathFormStartsWithTheSelection) {
  DialogPlot plot;
  QString start, length;
  bool drawnWhileAsked = false;
  Watchdog watchdog;
  Later([&] {
    FormDialog* dialog = plot.screen.toolkit.ShownForm(plot.session.synth.mathForm);
    ASSERT_NE(dialog, nullptr);
    start = static_cast<QLineEdit*>(dialog->FieldWidget(MathItemStart))->text();
    length = static_cast<QLineEdit*>(dialog->FieldWidget(MathItemLength))->text();
    drawnWhileAsked = plot.session.window.traceDrawn;
    Press(Qt::Key_Escape);
  });
  DispatchCommand(plot.session, MenuItemId::Math);
  EXPECT_EQ(start, QStringLiteral("100"));
  EXPECT_EQ(length, QStringLiteral("401"));
  EXPECT_TRUE(drawnWhileAsked);
  EXPECT_TRUE(plot.session.window.traceDrawn);
}

// The Formula form and the Points table keep the trace on the screen as it
// was, veiled, while they are open; left with Esc, the trace is as before.
TEST(QtVeil, FormulaFormAndPointsTableShowTheTraceVeiled) {
  for (const MenuItemId id : {MenuItemId::Formula, MenuItemId::Points}) {
    DialogPlot plot;
    const std::vector<std::uint8_t> before = plot.screen.canvas.Pixels();
    bool asked = false, sameScreen = false, veiled = false;
    Watchdog watchdog;
    Later([&] {
      asked = ActiveBox() != nullptr;
      sameScreen = plot.screen.canvas.Pixels() == before && plot.session.window.traceDrawn;
      veiled = plot.screen.window.View().Dimmed();
      Press(Qt::Key_Escape);
    });
    DispatchCommand(plot.session, id);
    const int which = static_cast<int>(id);
    EXPECT_TRUE(asked) << which;
    EXPECT_TRUE(sameScreen) << which << ": the trace stays in sight";
    EXPECT_TRUE(veiled) << which;
    EXPECT_FALSE(plot.screen.window.View().Dimmed()) << which;
    EXPECT_TRUE(plot.session.window.traceDrawn) << which;
    EXPECT_TRUE(plot.screen.canvas.Pixels() == before) << which << ": the same screen after Esc";
  }
}

}  // namespace
