#pragma once

#include <QRect>
#include <QScrollBar>

// The plot's scroll bar: a QScrollBar that repaints at a change of its value
// or range only when the change shows. A step of the view moves it by a
// few points of thousands, which often leaves the slider on the same
// pixels, and the style's paint of a long scroll bar is a large part of
// what a step costs.
class ViewScrollBar : public QScrollBar {
 public:
  explicit ViewScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

 protected:
  void sliderChange(SliderChange change) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // What the style's picture of the bar depends on, of its value and range.
  struct Look {
    QRect slider;
    bool atMinimum = false;
    bool atMaximum = false;
    bool operator==(const Look&) const = default;
  };
  Look Current() const;

  // What the last paint showed.
  Look shown_;
};
