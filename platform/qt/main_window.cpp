#include "platform/qt/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "platform/canvas.h"

MainWindow::MainWindow(const Canvas& canvas) : view_(new PlotView(canvas, this)) {
  setWindowTitle(QStringLiteral("ZEP"));
  setCentralWidget(view_);
  menuBar()->setNativeMenuBar(false);
}

void MainWindow::FitToPlot() {
  const QSize plot = view_->sizeHint();
  resize(plot.width(), plot.height() + menuBar()->sizeHint().height());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (onCloseRequest) onCloseRequest();
}
