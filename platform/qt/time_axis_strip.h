#pragma once

#include <QWidget>
#include <vector>

#include "platform/plot_control.h"

// The strip under the plot with the time axis: a tick and a label under
// each labelled grid line, every second or fifth line only where the labels
// would run together. Its height, and its font with it, grow with its width.
class TimeAxisStrip : public QWidget {
 public:
  explicit TimeAxisStrip(QWidget* parent = nullptr);

  // Labels at canvas pixel columns; `ratio` device pixels per widget pixel.
  void SetLabels(std::vector<AxisLabel> labels, double ratio);
  const std::vector<AxisLabel>& Labels() const { return labels_; }
  // The labels drawn, with their boxes in widget pixels.
  struct Drawn {
    QString text;
    QRect box;
  };
  std::vector<Drawn> DrawnLabels() const;

  // The strip's height for a width.
  static int HeightFor(int width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFont LabelFont() const;

  std::vector<AxisLabel> labels_;
  double ratio_ = 1.0;
};
