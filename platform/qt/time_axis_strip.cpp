#include "platform/qt/time_axis_strip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace {

constexpr int kTickLength = 3;
constexpr int kLabelGap = 6;

}  // namespace

TimeAxisStrip::TimeAxisStrip(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  colours.setColor(QPalette::WindowText, QColor(0, 0, 170));
  setPalette(colours);
  FitHeight();
}

void TimeAxisStrip::FitHeight() { setFixedHeight(kTickLength + fontMetrics().height()); }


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

std::vector<TimeAxisStrip::Drawn> TimeAxisStrip::DrawnLabels() const {
  if (labels_.size() < 2) return {};
  const QFontMetrics metrics = fontMetrics();
  int widest = 0;
  for (const AxisLabel& label : labels_) widest = std::max(widest, metrics.horizontalAdvance(ToQt(label.text)));
  const int spacing = static_cast<int>((labels_[1].x - labels_[0].x) / ratio_);
  const int stride = LabelStride(widest, spacing, kLabelGap);
  std::vector<Drawn> drawn;
  for (size_t i = 0; i < labels_.size(); i += static_cast<size_t>(stride)) {
    const QString text = ToQt(labels_[i].text);
    const int textWidth = metrics.horizontalAdvance(text);
    const int centre = static_cast<int>(labels_[i].x / ratio_);
    const int left = std::clamp(centre - textWidth / 2, 0, std::max(0, width() - textWidth));
    drawn.push_back({text, QRect(left, kTickLength, textWidth, metrics.height())});
  }
  return drawn;
}

void TimeAxisStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  for (size_t i = 0; i < labels_.size(); ++i) {
    const int x = static_cast<int>(labels_[i].x / ratio_);
    painter.drawLine(x, 0, x, kTickLength - 1);
  }
  for (const Drawn& label : DrawnLabels()) painter.drawText(label.box, Qt::AlignLeft | Qt::AlignTop, label.text);
}

void TimeAxisStrip::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitHeight();
}
