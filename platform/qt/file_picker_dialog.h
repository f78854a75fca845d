#pragma once

#include <string>
#include <vector>

#include "platform/toolkit.h"
#include "platform/qt/toolkit_dialog.h"

class QLineEdit;
class QListWidget;

// The scrolling file picker: the title, a field with the selected name, the
// names in 7 visible rows with a scroll bar, " Okay " and "Cancel". Arrow
// keys move the selection, Enter chooses Okay; Esc or a click outside the
// picker leave it.
class FilePickerDialog : public ToolkitDialog {
 public:
  static constexpr int VisibleRows = 7;

  FilePickerDialog(QWidget* view, const std::string& title, const std::vector<std::string>& names);

  // Starts from and leaves the first visible row and the selected index.
  PickerExit RunFrom(int& firstRow, int& selected);
  QListWidget* List() const { return list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* selectedName_;
  QListWidget* list_;
};
