#include "platform/qt/status_boxes.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "platform/qt/message_boxes.h"
#include "platform/qt/qt_text.h"

namespace {

// While installed on the application: input reaches the box's own widgets
// only; the cancelling keys cancel wherever they were typed.
class InputToBoxOnly : public QObject {
 public:
  InputToBoxOnly(QWidget* box, std::function<void()> cancel) : box_(box), cancel_(std::move(cancel)) {}

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool letterC = key->key() == Qt::Key_C && (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier);
        if (key->key() == Qt::Key_Escape || letterC) cancel_();
        return true;
      }
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::Wheel:
      case QEvent::ContextMenu:
        return true;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: {
        // The window hands a click on to the widget under the pointer,
        // which comes by here again: only widgets outside the box lose it.
        const auto* widget = qobject_cast<QWidget*>(target);
        if (widget == nullptr) return false;
        return widget != box_ && !box_->isAncestorOf(widget);
      }
      default:
        return false;
    }
  }

 private:
  QWidget* box_;
  std::function<void()> cancel_;
};

}  // namespace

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
  // The box always takes the size its content asks, also when a bar comes
  // in after it was shown.
  layout_->setSizeConstraint(QLayout::SetFixedSize);
  text_ = MakeTextLabel(heading, this);
  layout_->addWidget(text_);
}

StatusBox* StatusBox::WaitBox(QWidget* view, const std::string& text) { return new StatusBox(view, text); }

StatusBox* StatusBox::CancellableWaitBox(QWidget* view, const std::string& text) {
  auto* box = new StatusBox(view, text);
  box->cancel_ = new QPushButton("Cancel", box);
  box->cancel_->setFocusPolicy(Qt::NoFocus);
  QObject::connect(box->cancel_, &QPushButton::clicked, box, [box] { box->cancelled_ = true; });
  box->layout_->addWidget(box->cancel_, 0, Qt::AlignHCenter);
  return box;
}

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
  bar_->setTextVisible(false);
  bar_->setMinimumWidth(240);
  auto* row = new QHBoxLayout;
  row->addWidget(bar_, 1);
  if (showPercent) {
    // The percentage beside the bar, clear of it, in room for "100%".
    percent_ = MakeTextLabel("0%", this);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent_->setMinimumWidth(percent_->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    row->addWidget(percent_);
  }
  // The bar goes between the text and the Cancel button.
  layout_->insertLayout(cancel_ != nullptr ? layout_->indexOf(cancel_) : -1, row);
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
  if (percent_ != nullptr) percent_->setText(QString::number(percent) + QLatin1Char('%'));
  Flush();
}

void StatusBox::Stopping(const std::string& text) {
  text_->setText(ToQt(text));
  if (cancel_ != nullptr) cancel_->setEnabled(false);
  if (bar_ != nullptr) {
    bar_->setValue(0);
    if (percent_ != nullptr) percent_->setText(QStringLiteral("0%"));
  }
  Present(x_, y_);
}

void StatusBox::Flush() {
  if (parentWidget() != nullptr && !parentWidget()->isVisible()) return;
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool StatusBox::PollCancelled() {
  if (cancel_ == nullptr) return false;
  InputToBoxOnly gate(this, [this] { cancelled_ = true; });
  QCoreApplication::instance()->installEventFilter(&gate);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::instance()->removeEventFilter(&gate);
  return cancelled_;
}
