#include "platform/qt/plot_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/canvas.h"
#include "platform/qt/vga_palette.h"

namespace {

// The smallest plot: its texts, which shrink with it, still advance 6
// pixels a character (a row unit of 36 pixels and a column unit of 40), so
// every letter stays legible; the window then fits a 1024 x 600 screen, and
// a 1920 x 1080 one at twice the scale.
constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 360;
// A left press that moves less than this many pixels is a click.
constexpr int kDragThreshold = 3;
// Pixels one wheel notch turns.
constexpr double kNotchDelta = 120.0;

const QColor kShade(0, 0, 255, 48);
const QColor kCursorColours[] = {QColor(0, 128, 0), QColor(170, 0, 170)};
const QColor kVeil(255, 255, 255, 150);

}  // namespace

PlotView::PlotView(const Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
}

QSize PlotView::sizeHint() const {
  const double ratio = PixelRatio();
  return QSize(static_cast<int>(std::ceil(canvas_.ScreenWidth() / ratio)),
               static_cast<int>(std::ceil(canvas_.ScreenHeight() / ratio)));
}

QSize PlotView::minimumSizeHint() const { return QSize(kSmallestWidth, kSmallestHeight); }

double PlotView::PixelRatio() const { return devicePixelRatioF(); }

int PlotView::ToCanvas(double position) const { return static_cast<int>(std::floor(position * PixelRatio())); }

void PlotView::SetDimmed(bool dimmed) {
  if (dimmed_ == dimmed) return;
  dimmed_ = dimmed;
  if (isVisible()) repaint();
}

void PlotView::RepaintIfChanged() {
  // A cross over the plot while the mouse draws the waveform.
  setCursor(control_ != nullptr && control_->DrawModeOn() ? Qt::CrossCursor : Qt::ArrowCursor);
  const bool overlayChanged = control_ != nullptr && control_->Overlay() != shownOverlay_;
  if (!painted_ || overlayChanged || canvas_.Generation() != shownGeneration_ ||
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
  image_.setDevicePixelRatio(PixelRatio());
  const bool changed = shownGeneration_ != canvas_.Generation();
  if (changed) {
    const std::uint8_t* pixels = canvas_.Pixels().data();
    for (int row = 0; row < height; ++row) {
      std::memcpy(image_.scanLine(row), pixels + static_cast<size_t>(row) * width, width);
    }
    shownGeneration_ = canvas_.Generation();
  }
  QPainter painter(this);
  const QColor background = QColor::fromRgb(VgaPalette()[canvas_.Background() & 0x0F]);
  const QSize shown = sizeHint();
  if (this->width() > shown.width()) {
    painter.fillRect(shown.width(), 0, this->width() - shown.width(), this->height(), background);
  }
  if (this->height() > shown.height()) {
    painter.fillRect(0, shown.height(), shown.width(), this->height() - shown.height(), background);
  }
  painter.drawImage(0, 0, image_);
  PaintOverlay(painter);
  if (dimmed_) painter.fillRect(rect(), kVeil);
  painter.end();
  if (changed && pointer_ && onPointer) onPointer(pointer_);
  if (!painted_) {
    painted_ = true;
    if (onFirstPaint) onFirstPaint();
  }
}

void PlotView::PaintOverlay(QPainter& painter) {
  if (control_ == nullptr) return;
  shownOverlay_ = control_->Overlay();
  painter.save();
  painter.scale(1.0 / PixelRatio(), 1.0 / PixelRatio());
  PaintPlotOverlay(painter, shownOverlay_);
  painter.restore();
}

void PaintPlotOverlay(QPainter& painter, const PlotOverlay& overlay) {
  const int height = overlay.bottom - overlay.top + 1;
  if (overlay.shadeLeft >= 0 && overlay.shadeRight >= overlay.shadeLeft) {
    painter.fillRect(overlay.shadeLeft, overlay.top, overlay.shadeRight - overlay.shadeLeft + 1, height, kShade);
  }
  const int lineWidth = overlay.lineWidth;
  for (size_t i = 0; i < overlay.cursorX.size(); ++i) {
    if (overlay.cursorX[i] < 0) continue;
    painter.fillRect(overlay.cursorX[i] - (lineWidth - 1) / 2, overlay.top, lineWidth, height, kCursorColours[i]);
  }
}

void PlotView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const double ratio = PixelRatio();
  if (onResize) {
    onResize(static_cast<int>(std::lround(event->size().width() * ratio)),
             static_cast<int>(std::lround(event->size().height() * ratio)));
  }
}

void PlotView::Worked() {
  RepaintIfChanged();
  if (onGesture) onGesture();
}

void PlotView::mousePressEvent(QMouseEvent* event) {
  if (!Working()) return;
  const int x = ToCanvas(event->position().x());
  if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
    control_->PlaceCursor(-1, x);
    Worked();
  } else if (event->button() == Qt::LeftButton && control_->DrawModeOn()) {
    if (control_->StartDraw(x, ToCanvas(event->position().y()))) {
      drag_ = Drag::Draw;
      Worked();
    }
  } else if (event->button() == Qt::LeftButton) {
    drag_ = Drag::Select;
    dragFrom_ = x;
    dragMoved_ = false;
  } else if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
    drag_ = Drag::Pan;
    dragFrom_ = x;
    control_->StartPan();
  }
}

void PlotView::mouseMoveEvent(QMouseEvent* event) {
  pointer_ = QPoint(ToCanvas(event->position().x()), ToCanvas(event->position().y()));
  if (Working() && drag_ != Drag::None) {
    const int x = pointer_->x();
    if (drag_ == Drag::Pan) {
      control_->Pan(x - dragFrom_);
      Worked();
    } else if (drag_ == Drag::Draw) {
      control_->DrawTo(x, pointer_->y());
      Worked();
    } else if (dragMoved_ || std::abs(x - dragFrom_) >= kDragThreshold) {
      dragMoved_ = true;
      control_->Select(dragFrom_, x);
      Worked();
    }
  }
  if (onPointer) onPointer(pointer_);
}

void PlotView::mouseReleaseEvent(QMouseEvent* event) {
  const Drag drag = drag_;
  drag_ = Drag::None;
  if (Working() && drag == Drag::Draw) {
    if (control_->EndDraw() && onEdit) onEdit();
    Worked();
    return;
  }
  if (!Working() || drag != Drag::Select || event->button() != Qt::LeftButton) return;
  if (!dragMoved_) {
    control_->ClearSelection();
    Worked();
  }
}

void PlotView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!Working() || event->button() != Qt::LeftButton) return;
  control_->ShowAll();
  Worked();
}

void PlotView::wheelEvent(QWheelEvent* event) {
  if (!Working() || event->angleDelta().y() == 0) return;
  control_->Wheel(ToCanvas(event->position().x()), event->angleDelta().y() / kNotchDelta);
  Worked();
}

void PlotView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  pointer_.reset();
  if (onPointer) onPointer(pointer_);
}
