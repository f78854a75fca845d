#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "platform/qt/plot_view.h"

class Canvas;
class QLabel;

// The program's window: the menu bar on top, the plot canvas below it and
// a status line under the plot.
class MainWindow : public QMainWindow {
 public:
  explicit MainWindow(const Canvas& canvas);

  PlotView& View() { return *view_; }
  // Sizes the window so the plot shows the canvas whole (the user may
  // resize it later).
  void FitToPlot();
  // The status line under the plot.
  QString Readout() const;

  // The status line's text for the mouse at canvas pixel (x, y); the line
  // follows the mouse over the plot and is empty once it leaves.
  std::function<std::string(int x, int y)> readoutAt;

  // The user asked to close the window; the window stays until the program
  // ends.
  std::function<void()> onCloseRequest;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  PlotView* view_;
  QLabel* readout_;
};
