// Files as the window offers them: the Open picker's folders, played from
// the keyboard, and a file dropped on the window.
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

#include "app/command_loop.h"
#include "app/session.h"
#include "platform/qt/file_picker_dialog.h"
#include "support/file_fixture.h"
#include "tests/qt/qt_screen.h"

namespace {

// The leading 8 matches the eight values of 1 and -1 at the end. Both tests wait for a
// pointCount() of 8 as the sign that the file has been loaded, so a change to the number of points
// here must be made in those conditions too.
const std::string kWave = "8\n1000\n2\n1000\n1\n-1\n1\n-1\n1\n-1\n1\n-1\n";

// The picker's rows as shown.
QStringList Rows(QtScreen& screen) {
  QStringList rows;
  const FilePickerDialog* picker = screen.toolkit.ShownPicker();
  // With no picker up the list is empty, which is not the same as an empty folder: there the row
  // ".." would be expected.
  if (picker == nullptr) return rows;
  for (int i = 0; i < picker->List()->count(); ++i) rows << picker->List()->item(i)->text();
  return rows;
}

TEST(QtFiles, ThePickerMovesIntoAFolderAndBackWithDotDot) {
  TempDir dir;
  WriteText(dir / "top.wav", kWave);
  WriteText(dir / "sub/inner.wav", kWave);
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  const auto picker = [&] { return screen.toolkit.ShownPicker() != nullptr && ActiveBox() != nullptr; };
  const auto pickerShowing = [&](const QString& title) {
    // The title is captured by value because KeyScript asks the condition later, when the argument
    // of pickerShowing is gone. The title holds the folder's path and pattern, so it tells a
    // picker that has moved to the other folder from one still showing the old rows.
    return [&, title] { return picker() && screen.toolkit.ShownPicker()->windowTitle() == title; };
  };
  const QString top = QString::fromStdString(dir / "*.wav");
  const QString sub = QString::fromStdString(dir / "sub/*.wav");
  std::vector<QStringList> seen;
  std::vector<QString> selected;
  const auto look = [&] {
    // Rows and selection are recorded together, so entry i of `seen` and entry i of `selected`
    // describe the same look.
    seen.push_back(Rows(screen));
    selected.push_back(screen.toolkit.ShownPicker()->List()->currentItem()->text());
  };
  // The first file stands selected; the row above it is the last folder.
  const auto upToTheFolderRow = [&] {
    // The look comes first, since Enter replaces the rows. The same two keys serve both ways: from
    // top.wav, Up reaches "sub/" and Enter goes in; from inner.wav, Up reaches ".." and Enter goes
    // back.
    look();
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
  };
  // The script is set up before the command loop starts, because RunCommandLoop holds this thread
  // until the last step chooses Alt+F Q. Each step pairs a condition to wait for with the action
  // to take then.
  KeyScript steps({
      {[] { return ActiveBox() == nullptr; }, [&] { MenuKeys(screen, Qt::Key_F, Qt::Key_O); }},
      {[] { return ActiveBox() != nullptr; },
       [&] {
         // What is typed ends in a pattern, not a file name, and it leads to the picker on that
         // folder.
         Type(top.toStdString().c_str());
         Press(Qt::Key_Return);
       }},
      {pickerShowing(top),
       upToTheFolderRow},
      {pickerShowing(sub),
       upToTheFolderRow},
      {pickerShowing(top),
       upToTheFolderRow},
      {pickerShowing(sub),
       [&] {
         // The fourth and last look; Enter on the file that stands selected opens it instead of
         // changing folder.
         look();
         Press(Qt::Key_Return);
       }},
      {[&] { return session.waveform.pointCount() == 8 && ActiveBox() == nullptr; },
       [&] { MenuKeys(screen, Qt::Key_F, Qt::Key_Q); }},
  });
  Watchdog watchdog;
  StartUp(session);
  RunCommandLoop(session, screen.toolkit);
  EXPECT_TRUE(steps.Done());
  const QStringList topRows{"..", "sub/", "top.wav"};
  const QStringList subRows{"..", "inner.wav"};
  EXPECT_EQ(seen, (std::vector<QStringList>{topRows, subRows, topRows, subRows}));
  EXPECT_EQ(selected, (std::vector<QString>{"top.wav", "inner.wav", "top.wav", "inner.wav"}));
  // The waveform keeps the bare name, while the recent files keep the full path. Walking through
  // the folders adds nothing to that list: only the opened file is in it.
  EXPECT_EQ(session.waveform.fileName, "inner.wav");
  EXPECT_EQ(session.files.recentFiles, std::vector<std::string>{dir / "sub/inner.wav"});
  EXPECT_EQ(session.files.lastDirectories[static_cast<size_t>(FileKind::Waveforms)], dir / "sub");
}

// Drops the file at the point of the window, as a file manager does.
bool Drop(QWidget& window, const std::string& path) {
  // The events only point to the data, so it must outlive both of them. It may live on the stack
  // because sendEvent delivers at once and returns after the handlers have run.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
  const QPoint at = window.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  // A window that refuses the drag gets no drop, as in a real drag, and the result is false.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  return drop.isAccepted();
}

TEST(QtFiles, AFileDroppedOnTheWindowIsOpened) {
  TempDir dir;
  WriteText(dir / "dropped.wav", kWave);
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  bool accepted = false;
  KeyScript steps({
      {[] { return ActiveBox() == nullptr; }, [&] { accepted = Drop(screen.window, dir / "dropped.wav"); }},
      {[&] { return session.waveform.pointCount() == 8 && ActiveBox() == nullptr; },
       [&] { MenuKeys(screen, Qt::Key_F, Qt::Key_Q); }},
  });
  Watchdog watchdog;
  StartUp(session);
  RunCommandLoop(session, screen.toolkit);
  EXPECT_TRUE(steps.Done());
  // The flag starts as false, so this also fails if the step with the drop never ran.
  EXPECT_TRUE(accepted);
  EXPECT_EQ(session.waveform.fileName, "dropped.wav");
  EXPECT_TRUE(session.window.traceDrawn);
  EXPECT_EQ(session.files.recentFiles, std::vector<std::string>{dir / "dropped.wav"});
  // The drop is an undo step, as Open is.
  EXPECT_TRUE(CanUndo(session.shell.history));
}

}  // namespace
