#include "platform/qt/plot_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <cstring>

#include "platform/canvas.h"
#include "platform/qt/vga_palette.h"

PlotView::PlotView(const Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

QSize PlotView::sizeHint() const { return QSize(canvas_.ScreenWidth(), canvas_.ScreenHeight()); }

void PlotView::RepaintIfChanged() {
  if (!painted_ || canvas_.Generation() != shownGeneration_ ||
      image_.width() != canvas_.ScreenWidth() || image_.height() != canvas_.ScreenHeight()) {
    repaint();
  }
}

void PlotView::paintEvent(QPaintEvent*) {
  const int width = canvas_.ScreenWidth();
  const int height = canvas_.ScreenHeight();
  if (image_.width() != width || image_.height() != height) {
    image_ = QImage(width, height, QImage::Format_Indexed8);
    image_.setColorTable(VgaPalette());
    shownGeneration_ = canvas_.Generation() + 1;
  }
  if (shownGeneration_ != canvas_.Generation()) {
    const std::uint8_t* pixels = canvas_.Pixels().data();
    for (int row = 0; row < height; ++row) {
      std::memcpy(image_.scanLine(row), pixels + static_cast<size_t>(row) * width, width);
    }
    shownGeneration_ = canvas_.Generation();
    if (pointer_ && onPointer) onPointer(pointer_);
  }
  QPainter painter(this);
  const QColor background = QColor::fromRgb(VgaPalette()[canvas_.Background() & 0x0F]);
  if (this->width() > width) painter.fillRect(width, 0, this->width() - width, this->height(), background);
  if (this->height() > height) painter.fillRect(0, height, width, this->height() - height, background);
  painter.drawImage(0, 0, image_);
  painter.end();
  if (!painted_) {
    painted_ = true;
    if (onFirstPaint) onFirstPaint();
  }
}

void PlotView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (onResize) onResize(event->size().width(), event->size().height());
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
  pointer_ = event->position().toPoint();
  if (onPointer) onPointer(pointer_);
}

void PlotView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  pointer_.reset();
  if (onPointer) onPointer(pointer_);
}
