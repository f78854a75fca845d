// The mouse, the scroll bar and the keys on the real plot while the menu bar
// waits: synthetic events on the window, the window and marks they leave.
#include <QFontMetrics>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "platform/qt/menu_bar_runner.h"
#include "model/history.h"
#include "app/session.h"
#include "display/plot.h"
#include "app/session_view.h"
#include "display/view_scale.h"
#include "display/view_window.h"
#include "platform/os.h"
#include "platform/qt/qt_image_encoder.h"
#include "support/test_session.h"
#include "tests/qt/mouse_plot.h"
#include "tests/qt/qt_screen.h"

namespace {


TEST(QtPlotMouse, WheelZoomsAroundThePointerAndDoubleClickShowsAll) {
  MousePlot plot;
  PlotWindow afterIn, afterEdge, afterOut, afterDouble;
  plot.WhileMenuWaits([&] {
    Wheel(&plot.View(), QPoint(344, 200), 120);
    afterIn = plot.Window();
    Wheel(&plot.View(), QPoint(344, 200), -120);
    Wheel(&plot.View(), QPoint(79, 200), 240);
    afterEdge = plot.Window();
    Wheel(&plot.View(), QPoint(609, 200), -120);
    afterOut = plot.Window();
    QTest::mouseDClick(&plot.View(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    afterDouble = plot.Window();
  });
  EXPECT_EQ(afterIn, (PlotWindow{100, 900}));
  EXPECT_EQ(afterEdge, (PlotWindow{0, 640}));
  EXPECT_EQ(afterOut, (PlotWindow{0, 800}));
  EXPECT_EQ(afterDouble, (PlotWindow{0, 1000}));
  EXPECT_TRUE(plot.session.window.traceDrawn);
  // A view change is no edit.
  EXPECT_FALSE(CanUndo(plot.session.shell.history));
}

TEST(QtPlotMouse, LeftDragSelectsAndAClickOrEscClears) {
  MousePlot plot;
  PointRange dragged, clicked, again, escaped;
  PlotOverlay shaded;
  QString readout;
  const std::vector<std::uint8_t> before = plot.screen.canvas.Pixels();
  bool canvasKept = false;
  plot.WhileMenuWaits([&] {
    Drag(&plot.View(), Qt::LeftButton, QPoint(344, 200), QPoint(132, 300));
    dragged = plot.session.marks.selection;
    canvasKept = plot.screen.canvas.Pixels() == before;
    shaded = plot.control.Overlay();
    readout = plot.screen.window.SelectionReadout();
    QTest::mouseClick(&plot.View(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    clicked = plot.session.marks.selection;
    Drag(&plot.View(), Qt::LeftButton, QPoint(132, 200), QPoint(344, 200));
    again = plot.session.marks.selection;
    QTest::keyClick(&plot.screen.window, Qt::Key_Escape);
    escaped = plot.session.marks.selection;
  });
  EXPECT_EQ(dragged, (PointRange{100, 401}));
  EXPECT_EQ(shaded.shadeLeft, 132);
  EXPECT_EQ(shaded.shadeRight, 344);
  EXPECT_EQ(readout, QStringLiteral("Selection 100..500   401 points   401.000 µs"));
  EXPECT_TRUE(clicked.Empty());
  EXPECT_EQ(again, (PointRange{100, 401}));
  EXPECT_TRUE(escaped.Empty());
  EXPECT_EQ(plot.screen.window.SelectionReadout(), QString());
  EXPECT_TRUE(canvasKept) << "the shade is drawn over the canvas, not into it";
}

TEST(QtPlotMouse, RightOrMiddleDragAndTheScrollBarPan) {
  MousePlot plot;
  PlotWindow rightDrag, middleDrag, scrolled, pastTheEnd;
  int scrollValue = -1, scrollMaximum = -1;
  plot.WhileMenuWaits([&] {
    Wheel(&plot.View(), QPoint(344, 200), 120);  // 100 .. 900: 800 points over 530 columns
    Drag(&plot.View(), Qt::RightButton, QPoint(344, 200), QPoint(294, 200));
    rightDrag = plot.Window();
    Drag(&plot.View(), Qt::MiddleButton, QPoint(294, 200), QPoint(344, 200));
    middleDrag = plot.Window();
    scrollValue = plot.screen.window.ScrollBar().value();
    scrollMaximum = plot.screen.window.ScrollBar().maximum();
    plot.screen.window.ScrollBar().setValue(0);
    scrolled = plot.Window();
    Drag(&plot.View(), Qt::RightButton, QPoint(100, 200), QPoint(600, 200));
    pastTheEnd = plot.Window();
  });
  EXPECT_EQ(rightDrag, (PlotWindow{175, 975}));  // 50 pixels left: 75 points on
  EXPECT_EQ(middleDrag, (PlotWindow{100, 900}));
  EXPECT_EQ(scrollValue, 100);
  EXPECT_EQ(scrollMaximum, 200);
  EXPECT_EQ(scrolled, (PlotWindow{0, 800}));
  EXPECT_EQ(pastTheEnd, (PlotWindow{0, 800}));
}

TEST(QtPlotMouse, CtrlClickAndKeysPlaceTheCursors) {
  MousePlot plot;
  std::array<int, 2> first{}, second{}, nearer{}, keyed{}, cleared{};
  plot.WhileMenuWaits([&] {
    QTest::mouseClick(&plot.View(), Qt::LeftButton, Qt::ControlModifier, QPoint(132, 200));
    first = plot.session.marks.cursors;
    QTest::mouseClick(&plot.View(), Qt::LeftButton, Qt::ControlModifier, QPoint(344, 200));
    second = plot.session.marks.cursors;
    QTest::mouseClick(&plot.View(), Qt::LeftButton, Qt::ControlModifier, QPoint(300, 200));
    nearer = plot.session.marks.cursors;
    QTest::mouseMove(&plot.View(), QPoint(79, 200));
    QTest::keyClick(&plot.screen.window, Qt::Key_2);
    keyed = plot.session.marks.cursors;
    QTest::keyClick(&plot.screen.window, Qt::Key_Escape);  // nothing selected: the cursors go
    cleared = plot.session.marks.cursors;
  });
  EXPECT_EQ(first, (std::array<int, 2>{100, -1}));
  EXPECT_EQ(second, (std::array<int, 2>{100, 500}));
  EXPECT_EQ(nearer, (std::array<int, 2>{100, 417}));  // column 300 shows point 417
  EXPECT_EQ(keyed, (std::array<int, 2>{100, 0}));
  EXPECT_EQ(cleared, (std::array<int, 2>{-1, -1}));
}

TEST(QtPlotMouse, CursorReadoutAxisAndSamplingTexts) {
  MousePlot plot;
  plot.session.marks.cursors = {100, 500};
  plot.screen.window.Refresh();
  EXPECT_EQ(plot.screen.window.CursorReadout(),
            QStringLiteral("C1 100 -0.5000 V   C2 500 -0.5000 V   Δt=400.000 µs   ΔV=0.0000 V   1/Δt=2.500 kHz"));
  EXPECT_EQ(plot.screen.window.SamplingReadout(), QStringLiteral("Fs=1.000 MHz   Duration=1.000 ms"));
  // Cursor 1 on point 100 (100 µs) stands on the tick labelled 100.
  const TimeAxisStrip& strip = plot.screen.window.Strip();
  const std::vector<AxisLabel>& labels = strip.Labels();
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels.front().text, "0");
  EXPECT_TRUE(labels.back().text.ends_with(" µs")) << labels.back().text;
  const auto hundred = std::find_if(labels.begin(), labels.end(), [](const AxisLabel& l) { return l.text == "100"; });
  ASSERT_NE(hundred, labels.end());
  EXPECT_EQ(hundred->x, plot.control.Overlay().cursorX[0]);
  // Every label drawn, apart from its neighbours, within the strip, and no
  // tick mark reaches into a label's text.
  const auto drawn = strip.DrawnLabels();
  const std::vector<QRect> ticks = strip.DrawnTicks();
  ASSERT_EQ(drawn.size(), labels.size());
  ASSERT_EQ(ticks.size(), labels.size());
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_LT(drawn[i - 1].box.right(), drawn[i].box.left());
  EXPECT_GE(drawn.front().box.left(), 0);
  EXPECT_LE(drawn.back().box.right(), strip.width());
  for (const QRect& tick : ticks) {
    for (const auto& label : drawn) EXPECT_FALSE(tick.intersects(label.box)) << label.text.toStdString();
  }
}

// When the window's text grows (with the plot's), the strip grows and the
// ticks are chosen again, so their larger labels still stand apart.
TEST(QtPlotMouse, TheAxisLabelsStandApartAfterTheStripsFontGrows) {
  MousePlot plot;
  plot.screen.window.Refresh();
  const int before = plot.screen.window.Strip().height();
  const QFont original = QApplication::font();
  QFont larger = original;
  larger.setPixelSize(30);
  QApplication::setFont(larger);
  QApplication::processEvents();
  const TimeAxisStrip& strip = plot.screen.window.Strip();
  const int after = strip.height();
  const auto drawn = strip.DrawnLabels();
  QApplication::setFont(original);
  ASSERT_GT(after, before);
  ASSERT_GE(drawn.size(), 2u);
  for (size_t i = 1; i < drawn.size(); ++i) {
    EXPECT_LE(drawn[i - 1].box.right() + kAxisLabelGap, drawn[i].box.left()) << drawn[i].text.toStdString();
  }
}

// An image file's bytes as pixels: an SVG drawn at its view box's size.
QImage Decoded(const QByteArray& bytes, ImageFormat format) {
  if (format == ImageFormat::Png) return QImage::fromData(bytes, "PNG");
  QSvgRenderer svg(bytes);
  QImage image(svg.viewBox().size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  svg.render(&painter);
  return image;
}

// File / Export Image shows what the window shows: the marks over the
// canvas, and under it the axis and a line for each status text but the
// pointer's.
TEST(QtPlotMouse, TheExportedImageShowsTheMarksTheAxisAndTheStatusTexts) {
  MousePlot plot;
  plot.session.marks.cursors = {100, 500};
  plot.session.marks.selection = {200, 100};
  plot.screen.window.Refresh();
  const PlotOverlay overlay = plot.control.Overlay();
  for (const ImageFormat format : {ImageFormat::Png, ImageFormat::Svg}) {
    const QImage image = Decoded(EncodePlot(plot.screen.canvas, plot.control, format), format);
    ASSERT_FALSE(image.isNull());
    const QFont font = ImageTextFont(plot.screen.canvas);
    const int strip = AxisHeight(font);
    const int line = QFontMetrics(font).height() + 2;
    EXPECT_EQ(image.size(), QSize(640, 480 + strip + 3 * line));
    EXPECT_EQ(image.pixelColor(overlay.cursorX[0], 300), QColor(0, 128, 0));
    EXPECT_EQ(image.pixelColor(overlay.cursorX[1], 300), QColor(170, 0, 170));
    // The selection's shade over white.
    const QColor shaded = image.pixelColor((overlay.shadeLeft + overlay.shadeRight) / 2, 70);
    EXPECT_LT(shaded.red(), 255);
    EXPECT_EQ(shaded.blue(), 255);
  }
}

TEST(QtPlotMouse, NothingHappensWhileACommandRuns) {
  MousePlot plot;
  Wheel(&plot.View(), QPoint(344, 200), 120);
  Drag(&plot.View(), Qt::LeftButton, QPoint(132, 200), QPoint(344, 200));
  EXPECT_EQ(plot.Window(), (PlotWindow{0, 1000}));
  EXPECT_TRUE(plot.session.marks.selection.Empty());
}

}  // namespace

namespace {

// Runs in a second run of this program with QT_SCALE_FACTOR=2 (below):
// the canvas has the device's pixels, and the mouse lands on them.
TEST(QtDevicePixels, CanvasAndMouseInDevicePixels) {
  MousePlot plot;
  if (plot.View().PixelRatio() != 2.0) GTEST_SKIP() << "needs a device pixel ratio of 2";
  FitCanvas(plot.screen.canvas, 1280, 960);
  plot.session.marks = {};
  plot.session.view.DrawFrame();
  plot.session.view.DrawPoints(0, 1000);
  EXPECT_EQ(plot.View().sizeHint(), QSize(640, 480));
  PointRange dragged;
  plot.WhileMenuWaits([&] {
    Drag(&plot.View(), Qt::LeftButton, QPoint(300, 200), QPoint(100, 200));
    dragged = plot.session.marks.selection;
  });
  // Widget pixels 100 and 300 are canvas columns 200 and 600.
  const ScreenLayout layout = ComputeLayout(1280, 960);
  EXPECT_EQ(dragged, RangeBetweenPixels(200, 600, layout, {0, 1000}, 1000));
  EXPECT_NE(dragged, RangeBetweenPixels(100, 300, layout, {0, 1000}, 1000));
}

TEST(QtDevicePixels, HeldAtScaleFactorTwo) {
  if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) GTEST_SKIP() << "this is the second run";
  QProcess run;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_SCALE_FACTOR", "2");
  run.setProcessEnvironment(environment);
  run.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=QtDevicePixels.CanvasAndMouseInDevicePixels"});
  ASSERT_TRUE(run.waitForFinished(30000));
  const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
  EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
  EXPECT_TRUE(output.contains("[       OK ] QtDevicePixels.CanvasAndMouseInDevicePixels")) << output.toStdString();
}

}  // namespace

namespace {

TEST(QtPlotMouse, TheMenusFollowASelectionMadeWhileTheyWait) {
  MousePlot plot;
  const auto zoomToSelection = [&] {
    const MenuPosition at = PositionOf(MenuItemId::ZoomSelection);
    return plot.screen.toolkit.Menus().ItemAction(at.menu, at.item)->isEnabled();
  };
  bool before = true, after = false;
  Watchdog watchdog;
  const DiscardWhenAsked discard;
  Later([&] {
    before = zoomToSelection();
    Drag(&plot.View(), Qt::LeftButton, QPoint(132, 200), QPoint(344, 200));
    // The menu bar runs again once the loop has brought the menus up to date.
    Later([&] {
      after = zoomToSelection();
      plot.screen.window.close();
    });
  });
  RunCommandLoop(plot.session, plot.screen.toolkit);
  EXPECT_FALSE(before);
  EXPECT_TRUE(after);
}

}  // namespace
