#include "platform/qt/view_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

ViewScrollBar::ViewScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

ViewScrollBar::Look ViewScrollBar::Current() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
          value() == minimum(), value() == maximum()};
}

void ViewScrollBar::sliderChange(SliderChange change) {
  // Against the last paint, whatever asked for it (a resize, a hover): a
  // change back to what it painted needs none, one pending paints anyway.
  if (Current() == shown_) return;
  QScrollBar::sliderChange(change);
}

void ViewScrollBar::paintEvent(QPaintEvent* event) {
  shown_ = Current();
  QScrollBar::paintEvent(event);
}
