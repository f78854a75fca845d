#include "platform/qt/time_axis_strip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace {

constexpr int kTickLength = 3;

struct AxisGeometry {
  std::vector<QRect> ticks;
  std::vector<TimeAxisStrip::Drawn> labels;
};

// Each tick a mark from the strip's top, its label centred under it (moved
// inwards at the strip's ends), below the marks.
AxisGeometry Geometry(const std::vector<AxisLabel>& labels, double ratio, const QFontMetrics& metrics, int width) {
  AxisGeometry geometry;
  for (const AxisLabel& label : labels) {
    const QString text = ToQt(label.text);
    const int x = static_cast<int>(label.x / ratio);
    const int textWidth = metrics.horizontalAdvance(text);
    geometry.ticks.push_back(QRect(x, 0, 1, kTickLength));
    geometry.labels.push_back({text, QRect(LabelLeft(x, textWidth, width), kTickLength, textWidth, metrics.height())});
  }
  return geometry;
}

}  // namespace

int AxisHeight(const QFont& font) { return kTickLength + QFontMetrics(font).height(); }

void PaintTimeAxis(QPainter& painter, const std::vector<AxisLabel>& labels, double ratio, int width) {
  const AxisGeometry geometry = Geometry(labels, ratio, painter.fontMetrics(), width);
  for (const QRect& tick : geometry.ticks) painter.drawLine(tick.left(), tick.top(), tick.left(), tick.bottom());
  for (const TimeAxisStrip::Drawn& label : geometry.labels) {
    painter.drawText(label.box, Qt::AlignLeft | Qt::AlignTop, label.text);
  }
}

TimeAxisStrip::TimeAxisStrip(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::WindowText, QColor(0, 0, 170));
  setPalette(colours);
  FitHeight();
}

void TimeAxisStrip::FitHeight() { setFixedHeight(AxisHeight(font())); }

void TimeAxisStrip::SetLabels(std::vector<AxisLabel> labels, double ratio) {
  const bool same = ratio == ratio_ && labels.size() == labels_.size() &&
                    std::equal(labels.begin(), labels.end(), labels_.begin(), [](const AxisLabel& a, const AxisLabel& b) {
                      return a.x == b.x && a.text == b.text;
                    });
  if (same) return;
  labels_ = std::move(labels);
  ratio_ = ratio;
  update();
}

TextWidth TimeAxisStrip::LabelWidth(double ratio) const {
  return [metrics = fontMetrics(), ratio](const std::string& text) {
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(ToQt(text)) * ratio));
  };
}

std::vector<TimeAxisStrip::Drawn> TimeAxisStrip::DrawnLabels() const {
  return Geometry(labels_, ratio_, fontMetrics(), width()).labels;
}

std::vector<QRect> TimeAxisStrip::DrawnTicks() const { return Geometry(labels_, ratio_, fontMetrics(), width()).ticks; }

void TimeAxisStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.setFont(font());
  PaintTimeAxis(painter, labels_, ratio_, width());
}

void TimeAxisStrip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  FitHeight();
  if (onFontChange) onFontChange();
}
