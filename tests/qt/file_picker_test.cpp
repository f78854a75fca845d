#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "platform/qt/file_picker_dialog.h"
#include "tests/qt/qt_screen.h"

namespace {

std::vector<std::string> Names(int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back("WAVE" + std::to_string(i) + ".WAV");
  return names;
}

TEST(QtFilePicker, ArrowsMoveTheSelectionAndEnterChoosesOkay) {
  QtScreen screen;
  screen.toolkit.ShowFilePicker(PickerId::Files, "*.WAV", Names(12));
  FilePickerDialog* picker = screen.toolkit.ShownPicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->windowTitle(), "*.WAV");
  int firstRow = 0, selected = 0;
  {
    Watchdog watchdog;
    Later([] {
      for (int i = 0; i < 9; ++i) Press(Qt::Key_Down);
      Press(Qt::Key_Up);
      Press(Qt::Key_Return);
    });
    EXPECT_EQ(screen.toolkit.RunFilePicker(firstRow, selected), PickerExit::Okay);
  }
  EXPECT_EQ(selected, 8);
  // Row 9 was reached at the bottom of the view; going back up does not scroll.
  EXPECT_EQ(firstRow, 9 - FilePickerDialog::VisibleRows + 1);
  {
    Watchdog watchdog;
    QString field;
    Later([&] {
      field = picker->findChild<QLineEdit*>()->text();
      Press(Qt::Key_C, Qt::AltModifier);
    });
    EXPECT_EQ(screen.toolkit.RunFilePicker(firstRow, selected), PickerExit::Cancel);
    EXPECT_EQ(field, "WAVE8.WAV");
  }
  {
    Watchdog watchdog;
    Later([] { Press(Qt::Key_Escape); });
    EXPECT_EQ(screen.toolkit.RunFilePicker(firstRow, selected), PickerExit::Escape);
  }
  {
    Watchdog watchdog;
    Later([picker] { QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(-20, -20)); });
    EXPECT_EQ(screen.toolkit.RunFilePicker(firstRow, selected), PickerExit::Escape);
  }
  EXPECT_EQ(selected, 8);
  screen.toolkit.HideFilePicker();
  EXPECT_EQ(screen.toolkit.ShownPicker(), nullptr);
}

TEST(QtFilePicker, ShowsSevenRowsFromTheGivenFirstRow) {
  QtScreen screen;
  screen.toolkit.ShowFilePicker(PickerId::Files, "*.TXT", Names(20));
  FilePickerDialog* picker = screen.toolkit.ShownPicker();
  int firstRow = 5, selected = 6;
  Watchdog watchdog;
  int shownFirst = -1, shownRows = 0;
  Later([&] {
    QListWidget* list = picker->List();
    shownFirst = list->verticalScrollBar()->value();
    shownRows = list->viewport()->height() / list->sizeHintForRow(0);
    Press(Qt::Key_O, Qt::AltModifier);
  });
  EXPECT_EQ(screen.toolkit.RunFilePicker(firstRow, selected), PickerExit::Okay);
  EXPECT_EQ(shownFirst, 5);
  EXPECT_EQ(shownRows, FilePickerDialog::VisibleRows);
  EXPECT_EQ(selected, 6);
  EXPECT_EQ(firstRow, 5);
}

}  // namespace
