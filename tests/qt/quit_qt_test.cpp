// File / Quit, Ctrl+Q and the window's close button on the real window, with
// and without changes that are not saved; the File shortcuts.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "app/session.h"
#include "display/plot.h"
#include "platform/os.h"
#include "platform/qt/menu_bar_runner.h"
#include "support/temp_dir.h"
#include "support/test_session.h"
#include "tests/qt/qt_screen.h"

namespace {

// The program's session on the real window and toolkit, started up.
struct WindowSession {
  WindowSession() : session(screen.toolkit, screen.canvas, os) { StartUp(session); }
  // A waveform of 100 points that was never saved, on the screen.
  void MakeUnsaved() {
    std::vector<float> points(100);
    for (int i = 0; i < 100; ++i) points[static_cast<std::size_t>(i)] = i % 2 == 0 ? -0.5f : 0.5f;
    InstallWaveform(session, points, 1.0f);
    session.view.DrawPoints(0, 100);
  }
  QtScreen screen;
  PosixOs os;
  Session session;
};

bool BoxOpen() { return ActiveBox() != nullptr; }
bool NoBox() { return ActiveBox() == nullptr; }

// The box's texts and its buttons' texts (without the hot-key marks), in order.
struct BoxSeen {
  QString title;
  QStringList labels;
  QStringList buttons;
};

BoxSeen SeeBox() {
  BoxSeen seen;
  QWidget* box = ActiveBox();
  if (box == nullptr) return seen;
  seen.title = box->windowTitle();
  for (QLabel* label : box->findChildren<QLabel*>()) seen.labels << label->text();
  for (QPushButton* button : box->findChildren<QPushButton*>()) seen.buttons << button->text().remove(QLatin1Char('&'));
  return seen;
}

QPushButton* BoxButtonNamed(const QString& text) {
  for (QPushButton* button : ActiveBox()->findChildren<QPushButton*>()) {
    if (button->text().remove(QLatin1Char('&')) == text) return button;
  }
  return nullptr;
}

void CtrlKey(QtScreen& screen, Qt::Key key) {
  QApplication::setActiveWindow(&screen.window);
  QTest::keyClick(&screen.window, key, Qt::ControlModifier);
}

// Cancel (C), Esc and a second Cancel go back to the menu; the close button
// asks again, and a click on Discard ends the program.
TEST(QtQuit, UnsavedChangesAskBeforeQuitAndBeforeClosingTheWindow) {
  WindowSession w;
  w.MakeUnsaved();
  std::vector<BoxSeen> boxes;
  const auto answer = [&](std::function<void()> user) {
    return [&boxes, user] {
      boxes.push_back(SeeBox());
      user();
    };
  };
  KeyScript script({
      {NoBox, [&] { MenuKeys(w.screen, Qt::Key_F, Qt::Key_Q); }},
      {BoxOpen, answer([] { Press(Qt::Key_C); })},
      {NoBox, [&] { CtrlKey(w.screen, Qt::Key_Q); }},
      {BoxOpen, answer([] { Press(Qt::Key_Escape); })},
      {NoBox, [&] { w.screen.window.close(); }},
      {BoxOpen, answer([] { QTest::mouseClick(BoxButtonNamed(" Discard "), Qt::LeftButton); })},
  });
  Watchdog watchdog;
  RunCommandLoop(w.session, w.screen.toolkit);
  EXPECT_TRUE(script.Done());
  ASSERT_EQ(boxes.size(), 3u);
  for (const BoxSeen& box : boxes) {
    EXPECT_EQ(box.title, QStringLiteral("Unsaved changes"));
    EXPECT_TRUE(box.labels.contains(QStringLiteral("new.wav has changes that are not saved.")))
        << box.labels.join('|').toStdString();
    EXPECT_EQ(box.buttons,
              (QStringList{QStringLiteral(" Save "), QStringLiteral(" Discard "), QStringLiteral("Cancel")}));
  }
  EXPECT_EQ(w.session.waveform.pointCount(), 100) << "Cancel, Esc and Discard keep the points";
}

// Save (S) asks for the name; the program ends only once the file is written.
TEST(QtQuit, SaveEndsOnlyWhenTheFileWasWritten) {
  TempDir dir;
  const std::string unwritable = dir / "no-such-directory/kept.wav";
  const std::string path = dir / "kept.wav";
  WindowSession w;
  w.MakeUnsaved();
  QStringList secondBox;
  KeyScript script({
      {NoBox, [&] { MenuKeys(w.screen, Qt::Key_F, Qt::Key_Q); }},
      {BoxOpen, [] { Press(Qt::Key_S); }},
      {BoxOpen, [&] { Type(unwritable.c_str()); Press(Qt::Key_Return); }},  // the name prompt
      {[] { return BoxOpen() && ActiveBox()->windowTitle() == QStringLiteral("Error:"); },
       [] { Press(Qt::Key_Return); }},
      // Still running: Quit asks again; this time the save goes through.
      {NoBox, [&] { MenuKeys(w.screen, Qt::Key_F, Qt::Key_Q); }},
      {BoxOpen, [&] { secondBox = SeeBox().labels; Press(Qt::Key_S); }},
      {BoxOpen, [&] { Type(path.c_str()); Press(Qt::Key_Return); }},
  });
  Watchdog watchdog;
  RunCommandLoop(w.session, w.screen.toolkit);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(secondBox.contains(QStringLiteral("The waveform has changes that are not saved.")))
      << secondBox.join('|').toStdString();
  EXPECT_FALSE(std::filesystem::exists(unwritable));
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(w.session.waveform.fileName, "kept.wav");
}

// Nothing unsaved: Quit, Ctrl+Q and the close button end at once.
TEST(QtQuit, WithNothingUnsavedEveryWayOfQuittingEndsAtOnce) {
  const std::vector<std::function<void(QtScreen&)>> ways = {
      [](QtScreen& screen) { MenuKeys(screen, Qt::Key_F, Qt::Key_Q); },
      [](QtScreen& screen) { CtrlKey(screen, Qt::Key_Q); },
      [](QtScreen& screen) { screen.window.close(); },
  };
  for (std::size_t way = 0; way < ways.size(); ++way) {
    WindowSession w;
    bool boxSeen = false;
    QTimer spy;
    QObject::connect(&spy, &QTimer::timeout,
                     [&] { boxSeen = boxSeen || QApplication::activeModalWidget() != nullptr; });
    spy.start(2);
    KeyScript script({{NoBox, [&] { ways[way](w.screen); }}});
    Watchdog watchdog;
    RunCommandLoop(w.session, w.screen.toolkit);
    EXPECT_TRUE(script.Done()) << way;
    EXPECT_FALSE(boxSeen) << way;
  }
}

// Runs the menu bar while the user presses Ctrl and the key on the window;
// then the window closes, so a key that chose nothing ends the run as Quit.
MenuChoice RunWithCtrl(WindowSession& w, Qt::Key key) {
  Watchdog watchdog;
  UpdateMenuStates(w.session);
  Later([&w, key] {
    CtrlKey(w.screen, key);
    w.screen.window.close();
  });
  return w.screen.toolkit.RunMenuBar(w.session.shell.menuBar);
}

TEST(QtQuit, FileShortcutsChooseTheirItemsAndShowInTheMenu) {
  WindowSession w;
  w.MakeUnsaved();
  struct Shortcut {
    Qt::Key key;
    MenuItemId id;
    const char* shown;
  };
  const Shortcut shortcuts[] = {
      {Qt::Key_N, MenuItemId::New, "Ctrl+N"},
      {Qt::Key_O, MenuItemId::Open, "Ctrl+O"},
      {Qt::Key_S, MenuItemId::Save, "Ctrl+S"},
      {Qt::Key_Q, MenuItemId::Quit, "Ctrl+Q"},
  };
  for (const Shortcut& s : shortcuts) {
    EXPECT_EQ(RunWithCtrl(w, s.key), ChoiceOf(s.id)) << s.shown;
    const MenuPosition position = PositionOf(s.id);
    QAction* action = w.screen.toolkit.Menus().ItemAction(position.menu, position.item);
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(s.shown))) << s.shown;
  }
  // New and Save need a waveform: without one their keys choose nothing.
  w.session.waveform.SetPoints({}, NominalAmplitude::Kept);
  EXPECT_EQ(RunWithCtrl(w, Qt::Key_N), ChoiceOf(MenuItemId::Quit));
  EXPECT_EQ(RunWithCtrl(w, Qt::Key_S), ChoiceOf(MenuItemId::Quit));
}

}  // namespace
