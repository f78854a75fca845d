#pragma once

#include <QFont>
#include <QHash>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/plot_control.h"

class QPainter;

// The strip under the plot with the time axis: a tick mark and a label
// under each tick of the axis, the mark above the label's text. Its labels
// are in the window's text, and its height follows their size.
class TimeAxisStrip : public QWidget {
 public:
  explicit TimeAxisStrip(QWidget* parent = nullptr);

  // Labels at canvas pixel columns; `ratio` device pixels per widget pixel.
  void SetLabels(std::vector<AxisLabel> labels, double ratio);
  const std::vector<AxisLabel>& Labels() const { return labels_; }
  // The width of a label in canvas pixels, for a ratio.
  TextWidth LabelWidth(double ratio) const;
  // The labels drawn, with their boxes in widget pixels.
  struct Drawn {
    QString text;
    QRect box;
  };
  std::vector<Drawn> DrawnLabels() const;
  // The tick marks drawn, in widget pixels.
  std::vector<QRect> DrawnTicks() const;
  struct Layout {
    std::vector<QRect> ticks;
    std::vector<Drawn> labels;
  };

  // Called when the strip's font, and with it its height, changed: the
  // labels are to be chosen again for their new widths.
  std::function<void()> onFontChange;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitHeight();
  // The width of a text in the strip's font, kept per text until the font changes.
  int WidthOf(const QString& text) const;
  Layout Laid() const;

  std::vector<AxisLabel> labels_;
  double ratio_ = 1.0;
  mutable QHash<QString, int> widths_;
};

// Pixels kept between two labels.
inline constexpr int kAxisLabelGap = 6;

// The height of a strip whose labels are in that font.
int AxisHeight(const QFont& font);
// Draws the time axis into a strip `width` pixels wide whose top left is the
// painter's origin, in the painter's pen and font: labels at canvas columns,
// `ratio` canvas pixels per strip pixel.
void PaintTimeAxis(QPainter& painter, const std::vector<AxisLabel>& labels, double ratio, int width);
