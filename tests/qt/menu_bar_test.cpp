#include <QAction>
#include <QMenuBar>

#include "app/menu_table.h"
#include "platform/qt/menu_bar_runner.h"
#include "tests/qt/qt_screen.h"

namespace {

// Opens a menu with Alt+letter on the window, then presses the letter in the
// menu that opened (0: none).
void PickFromMenu(QtScreen& screen, Qt::Key barKey, Qt::Key itemKey) {
  QApplication::setActiveWindow(&screen.window);
  QTest::keyClick(&screen.window, barKey, Qt::AltModifier);
  if (itemKey == 0) return;
  QWidget* menu = QApplication::activePopupWidget();
  if (menu == nullptr) return;
  QTest::keyClick(menu, itemKey);
}

// Runs the menu bar while the user presses the given keys; afterwards closes
// the window so a pick that did not happen ends the run as File / Quit.
MenuChoice RunWithKeys(QtScreen& screen, const MenuBar& bar,
                       std::vector<std::pair<Qt::Key, Qt::Key>> picks) {
  Watchdog watchdog;
  Later([&screen, picks] {
    for (const auto& [barKey, itemKey] : picks) {
      PickFromMenu(screen, barKey, itemKey);
      if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    }
    screen.window.close();
  });
  return screen.toolkit.RunMenuBar(bar);
}

struct Pick {
  Qt::Key barKey;
  Qt::Key itemKey;
  MenuItemId id;
};

TEST(QtMenuBar, HotKeysReachTheirItems) {
  QtScreen screen;
  MenuBar bar = MakeMenuBarDescriptor();
  using enum MenuItemId;
  const Pick picks[] = {
      {Qt::Key_F, Qt::Key_Q, Quit},     {Qt::Key_F, Qt::Key_O, Open},      {Qt::Key_W, Qt::Key_Q, Square},
      {Qt::Key_W, Qt::Key_W, Saw},      {Qt::Key_W, Qt::Key_S, Sine},      {Qt::Key_E, Qt::Key_S, SetDc},
      {Qt::Key_S, Qt::Key_R, LinkForm}, {Qt::Key_D, Qt::Key_A, SendAscii}, {Qt::Key_Z, Qt::Key_L, PanLeft},
      {Qt::Key_O, Qt::Key_I, About},    {Qt::Key_T, Qt::Key(0), Trigger},  {Qt::Key_O, Qt::Key_K, KeysAndMouse},
      {Qt::Key_F, Qt::Key_I, ImportCsv},
  };
  for (const Pick& pick : picks) {
    const MenuChoice choice = RunWithKeys(screen, bar, {{pick.barKey, pick.itemKey}});
    EXPECT_EQ(choice, ChoiceOf(pick.id)) << "keys " << pick.barKey << " " << pick.itemKey;
  }
}

TEST(QtMenuBar, TextsAndHotKeysAreTheDescriptors) {
  QtScreen screen;
  const MenuBar bar = MakeMenuBarDescriptor();
  screen.toolkit.ShowWindow(bar);
  MenuBarRunner& menus = screen.toolkit.Menus();
  const QList<QAction*> barActions = screen.window.menuBar()->actions();
  ASSERT_EQ(bar.entries.size(), static_cast<size_t>(MenuCount));
  ASSERT_EQ(barActions.size(), MenuCount);
  for (int e = 0; e < MenuCount; ++e) {
    const MenuEntry& entry = bar.entries[e];
    EXPECT_EQ(barActions[e], menus.EntryAction(e));
    EXPECT_EQ(QKeySequence::mnemonic(barActions[e]->text()), QKeySequence(Qt::ALT | Qt::Key(entry.hotKey)));
    QString shown = barActions[e]->text();
    EXPECT_EQ(shown.remove(QLatin1Char('&')).toStdString(), entry.text);
    EXPECT_EQ(barActions[e]->menu() != nullptr, entry.hasPulldown);
    for (int i = 0; i < static_cast<int>(entry.items.size()); ++i) {
      QString item = menus.ItemAction(e, i)->text();
      EXPECT_EQ(item.remove(QLatin1Char('&')).toStdString(), entry.items[i].text);
      EXPECT_EQ(barActions[e]->menu()->actions().indexOf(menus.ItemAction(e, i)), i);
    }
  }
  EXPECT_EQ(menus.ItemAction(2, 1)->text(), " S&Quare ");
  EXPECT_EQ(menus.ItemAction(2, 2)->text(), " Sa&W ");
  EXPECT_EQ(menus.ItemAction(1, 1)->text(), " &Set(x1,x2) to DC");
}

TEST(QtMenuBar, DisabledEntriesAndItemsCannotBeChosen) {
  QtScreen screen;
  MenuBar bar = MakeMenuBarDescriptor();
  const MenuPosition newItem = PositionOf(MenuItemId::New);
  bar.entries[newItem.menu].items[newItem.item].enabled = false;
  screen.toolkit.ToggleMenuBarEntry(bar, EditMenu);  // Edit off
  screen.toolkit.ToggleMenuBarEntry(bar, TriggerMenu);
  EXPECT_FALSE(bar.entries[EditMenu].enabled);
  // Each attempt fails, then the window closes: File / Quit.
  const MenuChoice choice =
      RunWithKeys(screen, bar, {{Qt::Key_F, Qt::Key_N}, {Qt::Key_E, Qt::Key_C}, {Qt::Key_T, Qt::Key(0)}});
  EXPECT_EQ(choice, ChoiceOf(MenuItemId::Quit));
  EXPECT_FALSE(screen.toolkit.Menus().EntryAction(EditMenu)->isEnabled());

  // Enabled again, the same keys choose.
  bar.entries[newItem.menu].items[newItem.item].enabled = true;
  screen.toolkit.ToggleMenuBarEntry(bar, EditMenu);
  EXPECT_EQ(RunWithKeys(screen, bar, {{Qt::Key_F, Qt::Key_N}}), ChoiceOf(MenuItemId::New));
  EXPECT_EQ(RunWithKeys(screen, bar, {{Qt::Key_E, Qt::Key_C}}), ChoiceOf(MenuItemId::Clear));
}

// With the keys going to the menu bar itself (after Alt alone, or when a box
// has just closed) the bar only highlights an entry for its letter; Trigger,
// which has no pull-down, is still chosen by it.
TEST(QtMenuBar, TriggerLetterAtTheBarItselfChoosesIt) {
  QtScreen screen;
  const MenuBar bar = MakeMenuBarDescriptor();
  screen.toolkit.Menus().Sync(bar);
  QMenuBar* menuBar = screen.window.menuBar();
  {
    Watchdog watchdog;
    Later([menuBar] { QTest::keyClick(menuBar, Qt::Key_T, Qt::AltModifier); });
    EXPECT_EQ(screen.toolkit.RunMenuBar(bar), ChoiceOf(MenuItemId::Trigger));
  }
  {
    Watchdog watchdog;
    Later([menuBar] { QTest::keyClick(menuBar, Qt::Key_T); });
    EXPECT_EQ(screen.toolkit.RunMenuBar(bar), ChoiceOf(MenuItemId::Trigger));
  }
}

// Work put off until the window is up runs once, when the first choice is
// made and not before, ahead of the command.
TEST(QtMenuBar, WorkBeforeTheFirstChoiceRunsOnceAsItIsMade) {
  QtScreen screen;
  const MenuBar bar = MakeMenuBarDescriptor();
  int runs = 0;
  bool whileWaiting = false;
  screen.toolkit.BeforeFirstChoice([&] { ++runs; });
  Later([&] {
    whileWaiting = runs == 0;
    screen.window.close();
  });
  EXPECT_EQ(screen.toolkit.RunMenuBar(bar), ChoiceOf(MenuItemId::Quit));
  EXPECT_TRUE(whileWaiting);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(RunWithKeys(screen, bar, {}), ChoiceOf(MenuItemId::Quit));
  EXPECT_EQ(runs, 1);
}

TEST(QtMenuBar, ClosingTheWindowIsQuit) {
  QtScreen screen;
  const MenuBar bar = MakeMenuBarDescriptor();
  EXPECT_EQ(RunWithKeys(screen, bar, {}), ChoiceOf(MenuItemId::Quit));
  // A close while a command runs ends the next run at once.
  screen.window.close();
  EXPECT_EQ(screen.toolkit.RunMenuBar(bar), ChoiceOf(MenuItemId::Quit));
  EXPECT_TRUE(screen.window.isVisible());
}

}  // namespace
