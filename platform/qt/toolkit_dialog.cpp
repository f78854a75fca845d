#include "platform/qt/toolkit_dialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cctype>

#include "platform/control_text.h"
#include "platform/qt/qt_text.h"

ToolkitDialog::ToolkitDialog(QWidget* view, const std::string& title, bool popup)
    : QDialog(view != nullptr ? view->window() : nullptr), view_(view), popup_(popup),
      body_(new QVBoxLayout(this)) {
  if (popup) {
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_NoMouseReplay);
  } else {
    setWindowModality(Qt::ApplicationModal);
  }
  const QString shownTitle = ToQt(EscapeControls(title));
  setWindowTitle(shownTitle);
  if (!title.empty()) {
    auto* heading = new QLabel(shownTitle, this);
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    body_->addWidget(heading);
  }
  body_->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* ToolkitDialog::AddButton(QBoxLayout* layout, const std::string& text, char hotKey,
                                      int result) {
  auto* button = new QPushButton(MnemonicText(text, hotKey), this);
  button->setAutoDefault(true);
  connect(button, &QPushButton::clicked, this, [this, result] { Finish(result); });
  OnMnemonic(button, [this, result] { Finish(result); });
  if (hotKey != 0) {
    hotButtons_.push_back({static_cast<char>(std::tolower(static_cast<unsigned char>(hotKey))), result});
  }
  layout->addWidget(button);
  return button;
}

void ToolkitDialog::Place(int x, int y) {
  adjustSize();
  const QSize size = sizeHint().expandedTo(minimumSizeHint());
  QPoint topLeft;
  if (x == -1 && y == -1) {
    const QRect area = view_ != nullptr && view_->isVisible()
                           ? QRect(view_->mapToGlobal(QPoint(0, 0)), view_->size())
                           : QGuiApplication::primaryScreen()->availableGeometry();
    topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
  } else if (view_ != nullptr) {
    topLeft = view_->mapToGlobal(QPoint(x, y));
  } else {
    topLeft = QPoint(x, y);
  }
  move(topLeft);
}

int ToolkitDialog::Run() {
  if (!isVisible()) show();
  raise();
  activateWindow();
  result_ = escapeResult_;
  loop_.exec();
  return result_;
}

void ToolkitDialog::Finish(int result) {
  if (!loop_.isRunning()) return;
  result_ = result;
  loop_.exit();
}

bool ToolkitDialog::PlainHotKey(char letter) {
  for (const HotButton& button : hotButtons_) {
    if (button.letter == letter) {
      Finish(button.result);
      return true;
    }
  }
  return false;
}

void ToolkitDialog::keyPressEvent(QKeyEvent* event) {
  const char letter = PlainLetter(event->modifiers(), event->text());
  if (letter != 0 && PlainHotKey(letter)) return;
  QDialog::keyPressEvent(event);
}

void ToolkitDialog::closeEvent(QCloseEvent* event) {
  // A popup closes when the user clicks outside it; a window through its
  // frame, which counts as Esc.
  if (popup_) {
    event->accept();
    Finish(outsideResult_);
  } else {
    event->ignore();
    Finish(escapeResult_);
  }
}

void ToolkitDialog::reject() { Finish(escapeResult_); }

ToolkitDialog::~ToolkitDialog() {
  // The keyboard goes back to the window the box stood over, also where no
  // window manager hands it back.
  if (isActiveWindow() && view_ != nullptr) view_->window()->activateWindow();
}
