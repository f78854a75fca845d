#include "platform/qt/plot_view.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <cmath>
#include <cstdint>
#include <cstdlib>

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

// The canvas pixels the overlay covers: the columns from the leftmost to
// the rightmost mark, from its top row to its bottom row.
QRect OverlayExtent(const PlotOverlay& overlay) {
  QRect extent;
  const int height = overlay.bottom - overlay.top + 1;
  if (overlay.shadeLeft >= 0 && overlay.shadeRight >= overlay.shadeLeft) {
    extent = QRect(overlay.shadeLeft, overlay.top, overlay.shadeRight - overlay.shadeLeft + 1, height);
  }
  for (const int x : overlay.cursorX) {
    if (x >= 0) extent |= QRect(x - (overlay.lineWidth - 1) / 2, overlay.top, overlay.lineWidth, height);
  }
  return extent;
}

// Has the system map every page of the image the painter draws into (the
// window's backing store) at once, where it can: a new store's pages are
// otherwise mapped one fault at a time as the plot first fills them, which
// costs a large window's first paint about two milliseconds. Returns the
// image's pixels, so a store is handled once.
const void* MapPaintPages(QPainter& painter, const void* done) {
  const QPaintDevice* device = painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : nullptr;
  if (device == nullptr || device->devType() != QInternal::Image) return done;
  const QImage& image = *static_cast<const QImage*>(device);
  if (image.constBits() == done) return done;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(image.constBits());
  const std::uintptr_t start = first & ~(page - 1);
  // Kernels before 5.14 refuse the advice; the pages then come as before.
  madvise(reinterpret_cast<void*>(start), first + static_cast<std::uintptr_t>(image.sizeInBytes()) - start,
          MADV_POPULATE_WRITE);
  return image.constBits();
}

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

QSize PlotView::PixelSize() const {
  const double ratio = PixelRatio();
  return QSize(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
}

int PlotView::ToCanvas(double position) const { return static_cast<int>(std::floor(position * PixelRatio())); }

void PlotView::SetDimmed(bool dimmed) {
  if (dimmed_ == dimmed) return;
  dimmed_ = dimmed;
  if (isVisible()) repaint();
}

QRect PlotView::ToWidget(const QRect& pixels) const {
  if (pixels.isEmpty()) return {};
  const double ratio = PixelRatio();
  const QPoint topLeft(static_cast<int>(std::floor(pixels.left() / ratio)),
                       static_cast<int>(std::floor(pixels.top() / ratio)));
  const QPoint end(static_cast<int>(std::ceil((pixels.right() + 1) / ratio)),
                   static_cast<int>(std::ceil((pixels.bottom() + 1) / ratio)));
  return QRect(topLeft, end - QPoint(1, 1));
}

QRect PlotView::TakeCanvas() {
  if (picture_.Current(canvas_)) return {};
  pointerDue_ = true;
  const QRect changed = picture_.Take(canvas_);
  // A new size also changes what lies beside the canvas.
  return changed == QRect(0, 0, canvas_.ScreenWidth(), canvas_.ScreenHeight()) ? rect() : ToWidget(changed);
}

void PlotView::RepaintIfChanged() {
  // A cross over the plot while the mouse draws the waveform.
  setCursor(control_ != nullptr && control_->DrawModeOn() ? Qt::CrossCursor : Qt::ArrowCursor);
  if (!painted_) {
    repaint();
    return;
  }
  QRect damage = TakeCanvas();
  QRect marks;
  if (control_ != nullptr) {
    const PlotOverlay overlay = control_->Overlay();
    if (overlay != shownOverlay_) marks = OverlayExtent(shownOverlay_) | OverlayExtent(overlay);
  }
  const bool resized = damage == rect();
  // The part shown: the canvas may reach past a view smaller than it.
  damage = (damage | ToWidget(marks)) & rect();
  if (damage.isEmpty()) return;
  // Around the changed pixels the screen shows the canvas already, unless
  // the view is new to it or veiled (the veil covers all that is painted),
  // or a box closed over it: the part a box uncovered waits for the
  // window's next paint, which would otherwise join this one and be left
  // with the box's picture on it. That part is painted whole first.
  if (!resized && !dimmed_) {
    QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
    changedOnly_ = ChangedPart{damage, marks};
  }
  repaint(damage);
  changedOnly_.reset();
}

void PlotView::paintEvent(QPaintEvent* event) {
  // A paint the system asked for may come before the view took a change:
  // the part of the change it leaves out follows, once this paint is done.
  const QRect damage = TakeCanvas();
  if (!event->rect().contains(damage)) {
    QMetaObject::invokeMethod(this, [this, damage] { update(damage); }, Qt::QueuedConnection);
  }
  const double ratio = PixelRatio();
  QPainter painter(this);
  mappedStore_ = MapPaintPages(painter, mappedStore_);
  const QColor background = QColor::fromRgb(VgaPalette()[canvas_.Background() & 0x0F]);
  const QSize shown = sizeHint();
  if (this->width() > shown.width()) {
    painter.fillRect(shown.width(), 0, this->width() - shown.width(), this->height(), background);
  }
  if (this->height() > shown.height()) {
    painter.fillRect(0, shown.height(), shown.width(), this->height() - shown.height(), background);
  }
  // Only the part asked for, one canvas pixel to one device pixel.
  const QRect exposed = event->rect();
  const QRect pixels(QPoint(static_cast<int>(std::floor(exposed.left() * ratio)),
                            static_cast<int>(std::floor(exposed.top() * ratio))),
                     QPoint(static_cast<int>(std::ceil((exposed.right() + 1) * ratio)) - 1,
                            static_cast<int>(std::ceil((exposed.bottom() + 1) * ratio)) - 1));
  painter.save();
  painter.scale(1.0 / ratio, 1.0 / ratio);
  if (changedOnly_ && changedOnly_->widget == exposed) {
    // The rest of the part asked for still shows the marks over the canvas:
    // they go over only the pixels drawn afresh, or their shade would
    // darken where it lies twice.
    QRegion drawn = picture_.DrawChanged(painter, canvas_, pixels);
    const QRect marks = changedOnly_->marks & pixels;
    picture_.Draw(painter, canvas_, marks);
    drawn += marks;
    painter.setClipRegion(drawn, Qt::IntersectClip);
  } else {
    picture_.Draw(painter, canvas_, pixels);
  }
  PaintOverlay(painter);
  painter.restore();
  if (dimmed_) painter.fillRect(rect(), kVeil);
  painter.end();
  if (pointerDue_ && pointer_ && onPointer) onPointer(pointer_);
  pointerDue_ = false;
  if (!painted_) {
    painted_ = true;
    if (onFirstPaint) onFirstPaint();
  }
}

void PlotView::PaintOverlay(QPainter& painter) {
  if (control_ == nullptr) return;
  shownOverlay_ = control_->Overlay();
  PaintPlotOverlay(painter, shownOverlay_);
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
  if (onResize) {
    const QSize pixels = PixelSize();
    onResize(pixels.width(), pixels.height());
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
