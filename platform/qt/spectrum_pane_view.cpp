#include "platform/qt/spectrum_pane_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/qt/qt_image_encoder.h"
#include "platform/qt/vga_palette.h"
#include "platform/spectrum_control.h"

namespace {

// Room for the axis, a few lines of readouts and the title.
constexpr int kSmallestWidth = 300;
constexpr int kSmallestHeight = 120;

}  // namespace

SpectrumPaneView::SpectrumPaneView(QWidget* parent) : QWidget(parent), canvas_(1, 1, Colour::White) {
  canvas_.SetTextRenderer(&text_);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  hide();
}

QSize SpectrumPaneView::sizeHint() const { return QSize(640, 300); }
QSize SpectrumPaneView::minimumSizeHint() const { return QSize(kSmallestWidth, kSmallestHeight); }

void SpectrumPaneView::Update() {
  const bool open = control_ != nullptr && control_->Open();
  if (open != isVisible()) setVisible(open);
  if (!open) return;
  const int width = std::max(1, static_cast<int>(std::lround(this->width() * PixelRatio())));
  const int height = std::max(1, static_cast<int>(std::lround(this->height() * PixelRatio())));
  if (width != canvas_.ScreenWidth() || height != canvas_.ScreenHeight()) canvas_.Resize(width, height);
  control_->Draw(canvas_);
  if (canvas_.Generation() != shownGeneration_) repaint();
}

bool SpectrumPaneView::Key(int qtKey) {
  if (control_ == nullptr || !isVisible()) return false;
  char key = 0;
  if (qtKey == Qt::Key_L) key = 'L';
  if (qtKey == Qt::Key_P) key = 'P';
  if (qtKey == Qt::Key_N) key = 'N';
  if (key == 0 || !control_->Key(key)) return false;
  Update();
  return true;
}

void SpectrumPaneView::paintEvent(QPaintEvent*) {
  QImage image = CanvasImage(canvas_);
  shownGeneration_ = canvas_.Generation();
  image.setDevicePixelRatio(PixelRatio());
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgb(VgaPalette()[Colour::White]));
  painter.drawImage(0, 0, image);
}

void SpectrumPaneView::resizeEvent(QResizeEvent*) { Update(); }

void SpectrumPaneView::mouseMoveEvent(QMouseEvent* event) {
  if (control_ == nullptr) return;
  control_->PointerAt(static_cast<int>(std::floor(event->position().x() * PixelRatio())));
  Update();
}

void SpectrumPaneView::leaveEvent(QEvent*) {
  if (control_ == nullptr) return;
  control_->PointerAt(std::nullopt);
  Update();
}
