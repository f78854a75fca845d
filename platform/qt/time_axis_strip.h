#pragma once

#include <QWidget>
#include <vector>

#include "platform/plot_control.h"

// The strip under the plot with the time axis: a tick and a label under
// each labelled grid line, every second or fifth line only where the labels
// would run together. Its labels are in the window's text, and its height
// follows their size.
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

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FitHeight();

  std::vector<AxisLabel> labels_;
  double ratio_ = 1.0;
};
