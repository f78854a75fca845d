#pragma once

#include <QMainWindow>
#include <functional>

#include "platform/qt/plot_view.h"

class Canvas;

// The program's window: the menu bar on top, the plot canvas below it.
class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(const Canvas& canvas);

  PlotView& View() { return *view_; }
  // Sizes the window so the plot shows the canvas whole (the user may
  // resize it later).
  void FitToPlot();

  // The user asked to close the window; the window stays until the program
  // ends.
  std::function<void()> onCloseRequest;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  PlotView* view_;
};
