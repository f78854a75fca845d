#include "platform/qt/time_axis_strip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_text.h"

namespace {

constexpr int kTickLength = 3;

using AxisGeometry = TimeAxisStrip::Layout;

// Each tick a mark from the strip's top, its label centred under it (moved
// inwards at the strip's ends), below the marks.
template <typename WidthOf>
AxisGeometry Geometry(const std::vector<AxisLabel>& labels, double ratio, WidthOf widthOf, int textHeight, int width) {
  AxisGeometry geometry;
  for (const AxisLabel& label : labels) {
    const QString text = ToQt(label.text);
    const int x = static_cast<int>(label.x / ratio);
    const int textWidth = widthOf(text);
    geometry.ticks.push_back(QRect(x, 0, 1, kTickLength));
    geometry.labels.push_back({text, QRect(LabelLeft(x, textWidth, width), kTickLength, textWidth, textHeight)});
  }
  return geometry;
}

void DrawAxis(QPainter& painter, const AxisGeometry& geometry) {
  for (const QRect& tick : geometry.ticks) painter.drawLine(tick.left(), tick.top(), tick.left(), tick.bottom());
  for (const TimeAxisStrip::Drawn& label : geometry.labels) {
    painter.drawText(label.box, Qt::AlignLeft | Qt::AlignTop, label.text);
  }
}

}  // namespace

int AxisHeight(const QFont& font) { return kTickLength + QFontMetrics(font).height(); }

void PaintTimeAxis(QPainter& painter, const std::vector<AxisLabel>& labels, double ratio, int width) {
  const QFontMetrics metrics = painter.fontMetrics();
  DrawAxis(painter, Geometry(
                        labels, ratio, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); },
                        metrics.height(), width));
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

int TimeAxisStrip::WidthOf(const QString& text) const {
  // The labels at each view change are mostly those of the one before.
  constexpr qsizetype kKept = 256;
  const auto known = widths_.constFind(text);
  if (known != widths_.cend()) return *known;
  if (widths_.size() >= kKept) widths_.clear();
  return *widths_.insert(text, fontMetrics().horizontalAdvance(text));
}

TextWidth TimeAxisStrip::LabelWidth(double ratio) const {
  return [this, ratio](const std::string& text) { return static_cast<int>(std::ceil(WidthOf(ToQt(text)) * ratio)); };
}

TimeAxisStrip::Layout TimeAxisStrip::Laid() const {
  return Geometry(
      labels_, ratio_, [this](const QString& text) { return WidthOf(text); }, fontMetrics().height(), width());
}

std::vector<TimeAxisStrip::Drawn> TimeAxisStrip::DrawnLabels() const { return Laid().labels; }

std::vector<QRect> TimeAxisStrip::DrawnTicks() const { return Laid().ticks; }

void TimeAxisStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  DrawAxis(painter, Laid());
}

void TimeAxisStrip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  widths_.clear();
  FitHeight();
  if (onFontChange) onFontChange();
}
