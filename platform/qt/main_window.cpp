#include "platform/qt/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "platform/canvas.h"

MainWindow::MainWindow(const Canvas& canvas) : view_(new PlotView(canvas, this)), readout_(new QLabel(this)) {
  setWindowTitle(QStringLiteral("ZEP"));
  setCentralWidget(view_);
  menuBar()->setNativeMenuBar(false);
  // A label rather than the bar's own message, which menu hovers clear.
  statusBar()->addWidget(readout_, 1);
  statusBar()->setSizeGripEnabled(false);
  view_->onPointer = [this](std::optional<QPoint> pointer) {
    const std::string text = pointer && readoutAt ? readoutAt(pointer->x(), pointer->y()) : std::string();
    readout_->setText(QString::fromStdString(text));
  };
}

void MainWindow::FitToPlot() {
  const QSize plot = view_->sizeHint();
  resize(plot.width(), plot.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

QString MainWindow::Readout() const { return readout_->text(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (onCloseRequest) onCloseRequest();
}
