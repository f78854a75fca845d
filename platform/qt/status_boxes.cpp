#include "platform/qt/status_boxes.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/message_boxes.h"
#include "platform/qt/qt_text.h"

MeterScale SplitMeterScale(const std::string& scale) {
  std::string parts[3];
  size_t start = 0;
  for (int i = 0; i < 3 && start <= scale.size(); ++i) {
    const size_t colon = i < 2 ? scale.find(':', start) : std::string::npos;
    parts[i] = scale.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return {parts[0], parts[1], parts[2]};
}

StatusBox::StatusBox(QWidget* view, const std::string& heading)
    : QFrame(view), layout_(new QVBoxLayout(this)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
  setAutoFillBackground(true);
  layout_->addWidget(MakeTextLabel(heading, this));
}

StatusBox* StatusBox::WaitBox(QWidget* view, const std::string& text) { return new StatusBox(view, text); }

StatusBox* StatusBox::Meter(QWidget* view, const std::string& title, const std::string& scale) {
  auto* box = new StatusBox(view, title);
  box->AddBar(false);
  const MeterScale labels = SplitMeterScale(scale);
  auto* row = new QGridLayout;
  const auto add = [&](const std::string& text, int column, Qt::Alignment alignment) {
    QLabel* label = MakeTextLabel(text, box);
    row->addWidget(label, 0, column, alignment);
  };
  add(labels.left, 0, Qt::AlignLeft);
  add(labels.middle, 1, Qt::AlignHCenter);
  add(labels.right, 2, Qt::AlignRight);
  row->setColumnStretch(0, 1);
  row->setColumnStretch(1, 1);
  row->setColumnStretch(2, 1);
  box->layout_->addLayout(row);
  return box;
}

void StatusBox::AddBar(bool showPercent) {
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setTextVisible(showPercent);
  bar_->setMinimumWidth(240);
  layout_->addWidget(bar_);
}

void StatusBox::Present(int x, int y) {
  x_ = x;
  y_ = y;
  adjustSize();
  QWidget* view = parentWidget();
  QPoint topLeft(x, y);
  if (x == -1 && y == -1 && view != nullptr) {
    topLeft = QPoint(std::max(0, (view->width() - width()) / 2), std::max(0, (view->height() - height()) / 2));
  }
  move(topLeft);
  raise();
  show();
  Flush();
}

void StatusBox::SetPercent(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (bar_ == nullptr) {
    AddBar(true);
    Present(x_, y_);
  }
  if (bar_->value() == percent) return;
  bar_->setValue(percent);
  Flush();
}

void StatusBox::Flush() {
  if (parentWidget() != nullptr && !parentWidget()->isVisible()) return;
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
