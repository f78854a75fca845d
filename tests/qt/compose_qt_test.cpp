// Composing in the real window: drawing with the mouse, the point table and
// the system clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <cmath>

#include "app/command_loop.h"
#include "app/view_rows.h"
#include "model/history.h"
#include "app/session.h"
#include "display/draw_mode.h"
#include "display/layout.h"
#include "display/plot.h"
#include "app/session_view.h"
#include "display/view_window.h"
#include "display/volt_div.h"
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
    points[999] = 1.0f;
    InstallWaveform(session, points, 1.0f);
    session.view.DrawPoints(0, 1000);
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
  const float topVolts = plot.session.plot.topVolts;
  PlotView& view = plot.screen.window.View();
  // Along the plot's top row: the top volts of the scale.
  const int top = ComputeLayout(640, 480).PlotTop();
  Watchdog watchdog;
  Later([&] {
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(132, top));
    QTest::mouseMove(&view, QPoint(240, top));
    QTest::mouseMove(&view, QPoint(344, top));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(344, top));
  });
  const MenuChoice choice = plot.screen.toolkit.RunMenuBar(plot.session.shell.menuBar);
  EXPECT_EQ(choice, MakeMenuChoice(-1, -1)) << "the stroke ends the wait, so Undo follows it";
  const Waveform& w = plot.session.waveform;
  EXPECT_GT(topVolts, 0.0f);
  EXPECT_FLOAT_EQ(w.points()[100], topVolts);
  EXPECT_FLOAT_EQ(w.points()[300], topVolts);
  EXPECT_FLOAT_EQ(w.points()[500], topVolts);
  EXPECT_FLOAT_EQ(w.points()[99], 0.0f);
  EXPECT_FLOAT_EQ(w.points()[501], 0.0f);
  EXPECT_EQ(plot.session.shell.history.undo.size(), 1u);
  EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);

  // Esc leaves the mode; a drag selects again.
  Later([&] {
    QTest::keyClick(&plot.screen.window, Qt::Key_Escape);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(132, 200));
    QTest::mouseMove(&view, QPoint(344, 200));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(344, 200));
    plot.screen.window.close();
  });
  plot.screen.toolkit.RunMenuBar(plot.session.shell.menuBar);
  EXPECT_FALSE(plot.session.drawing.on);
  EXPECT_EQ(plot.session.marks.selection, (PointRange{100, 401}));
  EXPECT_FLOAT_EQ(w.points()[550], 0.0f);
  EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);
}

// A drag with the left button through the points, at the rows given.
void Stroke(QWidget* view, const std::vector<QPoint>& path) {
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, path.front());
  for (size_t i = 1; i < path.size(); ++i) QTest::mouseMove(view, path[i]);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, path.back());
}

// The rows of the trace's pixels in a column of the canvas.
std::vector<int> TraceRows(const Canvas& canvas, int x) {
  std::vector<int> rows;
  for (int y = 0; y < canvas.ScreenHeight(); ++y) {
    if (canvas.ReadPixel(x, y) == Colour::LightRed) rows.push_back(y);
  }
  return rows;
}

TEST(QtCompose, TheDrawModeKeepsTheVerticalScaleForEveryStrokeAndRefitsWhenItEnds) {
  DrawPlot plot;
  Session& session = plot.session;
  std::vector<float> sine(1000);
  for (int i = 0; i < 1000; ++i) sine[static_cast<size_t>(i)] = 0.5f * std::sin(6.2831853f * i / 1000.0f);
  session.view.EraseTrace();
  InstallWaveform(session, sine, 1.0f);
  session.view.DrawPoints(0, 1000);
  // 1 Vpp around 0 V: 0.2 V/div from -0.8 to 0.8 V, 384 rows from row 60.
  ASSERT_EQ(session.plot.scaleLabel, "0.2V/div");
  ASSERT_FLOAT_EQ(session.plot.topVolts, 0.8f);
  EnterDrawMode(session);
  const ScreenLayout layout = ComputeLayout(640, 480);
  const auto x = [&](int point) { return *PointPixelX(point, layout, {0, 1000}); };
  const int row = 72;  // 0.75 V
  PlotView& view = plot.screen.window.View();
  Watchdog watchdog;
  // Each stroke is an edit, which ends the menu bar's wait.
  const std::vector<std::vector<QPoint>> strokes{
      // Higher than the waveform went: a refit would move the window up.
      {QPoint(x(200), row), QPoint(x(250), row), QPoint(x(300), row)},
      // The same row again, further on, and a stroke above the plot.
      {QPoint(x(600), row), QPoint(x(700), row)},
      {QPoint(x(800), 20), QPoint(x(850), 20)},
  };
  for (const std::vector<QPoint>& path : strokes) {
    Later([&] { Stroke(&view, path); });
    EXPECT_EQ(plot.screen.toolkit.RunMenuBar(session.shell.menuBar), MakeMenuChoice(-1, -1));
  }
  const Waveform& w = session.waveform;
  EXPECT_EQ(session.plot.scaleLabel, "0.2V/div");
  EXPECT_FLOAT_EQ(session.plot.topVolts, 0.8f);
  EXPECT_FLOAT_EQ(session.plot.bottomVolts, -0.8f);
  EXPECT_NEAR(w.points()[250], 0.75f, 0.005f);
  EXPECT_FLOAT_EQ(w.points()[650], w.points()[250]) << "the same row, the same volts";
  EXPECT_FLOAT_EQ(w.points()[825], 0.8f) << "no volts above the window";
  // The trace lies under the mouse's rows, never above the plot.
  EXPECT_EQ(TraceRows(plot.screen.canvas, x(250)), std::vector<int>{row});
  EXPECT_EQ(TraceRows(plot.screen.canvas, x(650)), std::vector<int>{row});
  // The window's top row, give or take the truncation of the trace's rows.
  const std::vector<int> topRows = TraceRows(plot.screen.canvas, x(825));
  ASSERT_EQ(topRows.size(), 1u);
  EXPECT_GE(topRows[0], layout.PlotTop());
  EXPECT_LE(topRows[0], layout.PlotTop() + 1);
  EXPECT_EQ(session.shell.history.undo.size(), 3u);

  // Esc ends the mode, and the scale fits the waveform again.
  Later([&] {
    QTest::keyClick(&plot.screen.window, Qt::Key_Escape);
    plot.screen.window.close();
  });
  plot.screen.toolkit.RunMenuBar(session.shell.menuBar);
  EXPECT_FALSE(session.drawing.on);
  PlotScale fitted;
  fitted.waveSpan = w.maxVolts() - w.minVolts();
  ASSERT_TRUE(FitScale(fitted, w.minVolts(), w.maxVolts(), layout.ru));
  EXPECT_EQ(session.plot.scaleLabel, fitted.scaleLabel);
  EXPECT_FLOAT_EQ(session.plot.topVolts, fitted.topVolts);
  EXPECT_FLOAT_EQ(session.plot.bottomVolts, fitted.bottomVolts);
  EXPECT_NE(session.plot.topVolts, 0.8f) << "a waveform up to 0.8 V from -0.5 V fits another window";
  EXPECT_EQ(TraceRows(plot.screen.canvas, x(250)),
            std::vector<int>{PixelRow(layout.PlotTop(), session.plot, w.points()[250], w.maxVolts(), w.maxVolts() - w.minVolts())});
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
    Key(Qt::Key_A, Qt::ControlModifier);
    TypeInto("-2.25");
    Key(Qt::Key_O, Qt::AltModifier);
  });
  EXPECT_TRUE(EditTable(screen.toolkit, TableId::Points, labels, values, 1));
  EXPECT_EQ(focus, 1);
  EXPECT_EQ(values, (std::vector<std::string>{"0.5000", "-2.25", "1.5000"}));
  Later([&] {
    Key(Qt::Key_F2);
    TypeInto("4");
    Key(Qt::Key_Escape);  // the cell's edit
    Key(Qt::Key_Escape);  // the table
  });
  EXPECT_FALSE(EditTable(screen.toolkit, TableId::Points, labels, values, 0));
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
