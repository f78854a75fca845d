#include "platform/qt/table_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/qt/qt_text.h"
#include "platform/qt/toolkit_dialog.h"

namespace {

constexpr int kOkay = 1;
constexpr int kLeft = 0;
// Rows shown at once, so the box fits a 640 x 480 screen; a longer table
// scrolls.
constexpr int kVisibleRows = 10;

}  // namespace

bool RunTable(QWidget* view, const std::string& title, const std::string& labelHeading,
              const std::string& valueHeading, const std::vector<std::string>& labels,
              std::vector<std::string>& values, int focusRow) {
  ToolkitDialog box(view, title, false);
  box.SetEscapeResult(kLeft);
  auto* table = new QTableWidget(static_cast<int>(values.size()), 2, &box);
  table->setObjectName(QStringLiteral("pointTable"));
  table->setFont(FixedFont());
  table->setHorizontalHeaderLabels({ToQt(labelHeading), ToQt(valueHeading)});
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  table->setEditTriggers(QAbstractItemView::AllEditTriggers);
  for (int row = 0; row < table->rowCount(); ++row) {
    auto* label = new QTableWidgetItem(ToQt(labels[static_cast<std::size_t>(row)]));
    label->setFlags(Qt::ItemIsEnabled);
    table->setItem(row, 0, label);
    table->setItem(row, 1, new QTableWidgetItem(ToQt(values[static_cast<std::size_t>(row)])));
  }
  table->resizeColumnToContents(0);
  const int rowHeight = table->fontMetrics().height() + 6;
  table->verticalHeader()->setDefaultSectionSize(rowHeight);
  table->setMinimumHeight(table->horizontalHeader()->height() +
                          rowHeight * std::min(kVisibleRows, std::max(1, table->rowCount())) + 4);
  table->setMinimumWidth(table->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 28);
  box.Body()->addWidget(table);
  auto* buttons = new QHBoxLayout;
  box.AddButton(buttons, " Okay ", 'O', kOkay);
  box.AddButton(buttons, "Cancel", 'C', kLeft);
  box.Body()->addLayout(buttons);
  box.Place(-1, -1);
  if (table->rowCount() > 0) {
    table->setCurrentCell(std::clamp(focusRow, 0, table->rowCount() - 1), 1);
    table->scrollToItem(table->currentItem());
  }
  table->setFocus();
  if (box.Run() != kOkay) return false;
  // An edit still open is committed, as leaving its cell would.
  if (QWidget* editor = QApplication::focusWidget(); editor != nullptr && table->isAncestorOf(editor)) {
    editor->clearFocus();
  }
  for (int row = 0; row < table->rowCount(); ++row) {
    values[static_cast<std::size_t>(row)] = FromQt(table->item(row, 1)->text());
  }
  return true;
}
