#include "platform/qt/file_picker_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_text.h"

namespace {

constexpr int kOkay = 0;
constexpr int kCancel = 1;
constexpr int kEscape = 2;

}  // namespace

FilePickerDialog::FilePickerDialog(QWidget* view, const std::string& title,
                                   const std::vector<std::string>& names)
    : ToolkitDialog(view, title, true),
      selectedName_(new QLineEdit(this)),
      list_(new QListWidget(this)) {
  SetEscapeResult(kEscape);
  SetOutsideResult(kEscape);
  const QFont fixed = FixedFont();
  selectedName_->setReadOnly(true);
  selectedName_->setFocusPolicy(Qt::NoFocus);
  selectedName_->setFont(fixed);
  Body()->addWidget(selectedName_);

  list_->setFont(fixed);
  for (const std::string& name : names) list_->addItem(ToQt(name));
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setUniformItemSizes(true);
  const int rowHeight = names.empty() ? list_->fontMetrics().height() + 2 : list_->sizeHintForRow(0);
  list_->setFixedHeight(rowHeight * VisibleRows + 2 * list_->frameWidth());
  // Wide enough for a DOS name, and for the longest name listed (the paths
  // of the recent files) as far as the screen allows.
  int widest = list_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMM.MMM"));
  for (const std::string& name : names) widest = std::max(widest, list_->fontMetrics().horizontalAdvance(ToQt(name)));
  const int screenWidth = view != nullptr && view->screen() != nullptr ? view->screen()->availableGeometry().width() : 640;
  list_->setMinimumWidth(std::min(widest + 40, screenWidth * 3 / 4));
  list_->installEventFilter(this);
  connect(list_, &QListWidget::currentTextChanged, selectedName_, &QLineEdit::setText);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Finish(kOkay); });
  Body()->addWidget(list_);

  auto* buttons = new QHBoxLayout;
  AddButton(buttons, " Okay ", 'O', kOkay);
  AddButton(buttons, "Cancel", 'C', kCancel);
  Body()->addLayout(buttons);
}

PickerExit FilePickerDialog::RunFrom(int& firstRow, int& selected) {
  const int count = list_->count();
  if (count > 0) {
    // Row heights are known once the list is laid out.
    list_->setCurrentRow(std::clamp(selected, 0, count - 1));
  }
  if (!isVisible()) show();
  list_->verticalScrollBar()->setValue(std::max(0, firstRow));
  list_->setFocus();
  const int result = Run();
  if (count > 0) selected = list_->currentRow();
  firstRow = list_->verticalScrollBar()->value();
  switch (result) {
    case kOkay: return PickerExit::Okay;
    case kCancel: return PickerExit::Cancel;
    default: return PickerExit::Escape;
  }
}

bool FilePickerDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Finish(kOkay);
      return true;
    }
  }
  return ToolkitDialog::eventFilter(watched, event);
}
