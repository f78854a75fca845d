// A box drawn over the plot while the program computes (a progress meter, a
// wait box) leaves no pixel of its picture on the screen once it closes, also
// when the plot then repaints only what the work changed around it.
#include <QScreen>
#include <functional>
#include <string>
#include <vector>

#include "core/text_catalogue.h"
#include "tests/qt/qt_screen.h"

namespace {

// The pixels of the view as the screen shows them.
QImage Shown(QMainWindow& window, QWidget& view) {
  const QPoint at = view.mapTo(&window, QPoint(0, 0));
  return window.screen()
      ->grabWindow(window.winId(), at.x(), at.y(), view.width(), view.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// How many pixels of the screen differ from a full paint of the view.
int StalePixels(QMainWindow& window, QWidget& view) {
  const QImage shown = Shown(window, view);
  const QImage whole = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != whole.size()) return shown.width() * shown.height();
  int stale = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) stale += shown.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
  }
  return stale;
}

struct Box {
  std::string name;
  std::function<void(QtToolkit&)> open;
  std::function<void(QtToolkit&)> close;
};

TEST(QtClosedBox, LeavesNoPixelOnThePlotWhenTheWorkThenRedrawsAroundIt) {
  int meter = 0;
  const std::vector<Box> boxes = {
      {"a progress meter at the plot's top-left",
       [&](QtToolkit& toolkit) {
         meter = OpenMeter(toolkit, MeterId::PulseTrain, 60, 40);
         toolkit.UpdateProgressMeter(meter, 60);
       },
       [&](QtToolkit& toolkit) { toolkit.CloseProgressMeter(meter); }},
      {"a centred progress meter",
       [&](QtToolkit& toolkit) {
         meter = OpenMeter(toolkit, MeterId::LoadFile);
         toolkit.UpdateProgressMeter(meter, 30);
       },
       [&](QtToolkit& toolkit) { toolkit.CloseProgressMeter(meter); }},
      {"a wait box with its bar",
       [](QtToolkit& toolkit) {
         toolkit.OpenWaitBox(WaitId::Unnamed, -1, -1, "Please wait...");
         toolkit.UpdateWaitBox(40);
       },
       [](QtToolkit& toolkit) { toolkit.CloseWaitBox(); }},
      {"a cancellable wait box",
       [](QtToolkit& toolkit) { toolkit.OpenCancellableWaitBox(WaitId::Unnamed, 40, 30, "Downloading..."); },
       [](QtToolkit& toolkit) { toolkit.CloseWaitBox(); }},
  };
  QtScreen screen;
  PlotView& view = screen.window.View();
  int step = 0;
  for (const Box& box : boxes) {
    // A trace across the plot, shown.
    for (int x = 0; x < 640; ++x) screen.canvas.Put(x, 240 + (x + step) % 100, Colour::Blue);
    screen.window.Refresh();
    view.repaint();
    QTest::qWait(10);
    ASSERT_EQ(StalePixels(screen.window, view), 0) << box.name << ": before the box";

    box.open(screen.toolkit);
    box.close(screen.toolkit);
    // The work's result: pixels changed in opposite corners, so the part
    // repainted for them spans the place of the box, whose own pixels on
    // the canvas stayed as they were.
    screen.canvas.Put(2 + step, 2, Colour::Red);
    screen.canvas.Put(630 - step, 470, Colour::Red);
    screen.window.Refresh();
    QTest::qWait(10);
    EXPECT_EQ(StalePixels(screen.window, view), 0) << box.name;
    ++step;
  }
}

}  // namespace
