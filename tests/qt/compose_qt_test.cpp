// Composing in the real window: drawing with the mouse, the point table and
// the system clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>

#include "app/command_loop.h"
#include "core/history.h"
#include "core/session.h"
#include "display/draw_mode.h"
#include "display/layout.h"
#include "display/plot.h"
#include "display/session_view.h"
#include "platform/os.h"
#include "support/test_session.h"
#include "tests/qt/qt_screen.h"

namespace {

// 640 x 480 with 1000 points of 0 V in the full view: column 132 shows
// point 100 and column 344 point 500.
struct DrawPlot {
  DrawPlot() : session(screen.toolkit, screen.canvas, os), control(session) {
    screen.window.SetControl(&control);
    StartUp(session);
    std::vector<float> points(1000, 0.0f);
    // The one point away from 0 V lies beyond both drags, which cover points 100 to 500, so the
    // checks around them can rely on zeros.
    points[999] = 1.0f;
    InstallWaveform(session, points, 1.0f);
    DrawWaveform(session, 0, 1000);
  }

  QtScreen screen;
  PosixOs os;
  Session session;
  // The members build on each other in this order: the session on screen and os, the control on
  // the session. They are destroyed in reverse.
  SessionView control;
};

TEST(QtCompose, ADragInTheDrawModeSetsThePointsAndEndsTheMenuWaitForTheMenus) {
  DrawPlot plot;
  EnterDrawMode(plot.session);
  PlotView& view = plot.screen.window.View();
  // Along the plot's top row: the top volts of the scale.
  const int top = ComputeLayout(640, 480).PlotTop();
  Watchdog watchdog;
  // The stroke is queued first because RunMenuBar waits for input; the release ends the wait.
  Later([&] {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(132, top));
    QTest::mouseMove(&view, QPoint(240, top));
    QTest::mouseMove(&view, QPoint(344, top));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(344, top));
  });
  const MenuChoice choice = plot.screen.toolkit.RunMenuBar(plot.session.shell.menuBar);
  EXPECT_EQ(choice, MakeMenuChoice(-1, -1)) << "the stroke ends the wait, so Undo follows it";
  const Waveform& w = plot.session.waveform;
  const float topVolts = plot.session.drawing.scale.topVolts;
  EXPECT_GT(topVolts, 0.0f);
  EXPECT_FLOAT_EQ(w.points[100], topVolts);
  // Between columns 132 and 344 there are 400 points on 212 columns, nearly two per column, so the
  // stroke must also fill points that no mouse event hit.
  EXPECT_FLOAT_EQ(w.points[300], topVolts);
  EXPECT_FLOAT_EQ(w.points[500], topVolts);
  EXPECT_FLOAT_EQ(w.points[99], 0.0f);
  EXPECT_FLOAT_EQ(w.points[501], 0.0f);
  // Four mouse events make one stroke and so one undo step.
  EXPECT_EQ(plot.session.shell.history.undo.size(), 1u);
  EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);

  // Esc leaves the mode; a drag selects again.
  Later([&] {
    QTest::keyClick(&plot.screen.window, Qt::Key_Escape);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(132, 200));
    QTest::mouseMove(&view, QPoint(344, 200));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(344, 200));
    // A selecting drag is not relied on to end the wait; closing the window lets RunMenuBar
    // return.
    plot.screen.window.close();
  });
  plot.screen.toolkit.RunMenuBar(plot.session.shell.menuBar);
  EXPECT_FALSE(plot.session.drawing.on);
  // The range is a start and a count: points 100 to 500, both included, are 401.
  EXPECT_EQ(plot.session.marks.selection, (PointRange{100, 401}));
  EXPECT_FLOAT_EQ(w.points[550], 0.0f);
  EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

// What has the focus in the open box now (a cell's editor once it opens).
QWidget* Focused() {
  QWidget* box = ActiveBox();
  QApplication::setActiveWindow(box);
  return box->focusWidget() != nullptr ? box->focusWidget() : box;
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(Focused(), key, modifiers); }

void TypeInto(const char* text) {
  for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(Focused(), *c);
}

TEST(QtCompose, ThePointTableEditsValuesAndCancelKeepsThem) {
  QtScreen screen;
  const std::vector<std::string> labels{"10", "11", "12"};
  std::vector<std::string> values{"0.5000", "1.0000", "1.5000"};
  Watchdog watchdog;
  int focus = -1;
  Later([&] {
    auto* table = ActiveBox()->findChild<QTableWidget*>(QStringLiteral("pointTable"));
    ASSERT_NE(table, nullptr);
    focus = table->currentRow();
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("12"));
    EXPECT_FALSE(table->item(2, 0)->flags() & Qt::ItemIsEditable) << "the index is no value";
    Key(Qt::Key_F2);  // edit the focused value
    // Selects the old value, so that the typed text replaces it whatever the editor selected on
    // opening.
    Key(Qt::Key_A, Qt::ControlModifier);
    TypeInto("-2.25");
    // Accepts the table while the cell is still being edited, so the open editor's text must be
    // taken over without a Return.
    Key(Qt::Key_O, Qt::AltModifier);
  });
  EXPECT_TRUE(screen.toolkit.EditTable("Points", "Point", "Volts", labels, values, 1));
  EXPECT_EQ(focus, 1);
  // The value comes back as typed, not brought to four decimals like its neighbours.
  EXPECT_EQ(values, (std::vector<std::string>{"0.5000", "-2.25", "1.5000"}));
  // The first Esc drops the typed 4 and closes only the cell's editor; the second one is needed to
  // cancel the table.
  Later([&] {
    Key(Qt::Key_F2);
    TypeInto("4");
    Key(Qt::Key_Escape);  // the cell's edit
    Key(Qt::Key_Escape);  // the table
  });
  EXPECT_FALSE(screen.toolkit.EditTable("Points", "Point", "Volts", labels, values, 0));
  EXPECT_EQ(values, (std::vector<std::string>{"0.5000", "-2.25", "1.5000"}));
}

TEST(QtCompose, TheClipboardHoldsPlainTextAndCsv) {
  QtScreen screen;
  screen.toolkit.SetClipboard("0.5000\n-1.0000\n", "time,volts\n0,0.5000\n0.001,-1.0000\n");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // One call fills two formats of the same clipboard entry, so a program that wants plain text
  // gets the volts without the time column.
  EXPECT_EQ(data->text(), QStringLiteral("0.5000\n-1.0000\n"));
  EXPECT_EQ(data->data(QStringLiteral("text/csv")), QByteArray("time,volts\n0,0.5000\n0.001,-1.0000\n"));
  // Stands for text copied elsewhere: the tab and line ends must come back unchanged.
  QGuiApplication::clipboard()->setText(QStringLiteral("1.25\t\n2.5\n"));
  EXPECT_EQ(screen.toolkit.ClipboardText(), "1.25\t\n2.5\n");
}

}  // namespace
