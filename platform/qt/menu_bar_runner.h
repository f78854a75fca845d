#pragma once

#include <QEventLoop>
#include <QObject>
#include <optional>
#include <vector>

#include "platform/menu.h"

class QAction;
class QMenuBar;

// Puts the program's menu bar data into a QMenuBar and runs it: each run
// blocks until an enabled item, or an entry without pull-down, is chosen.
class MenuBarRunner : public QObject {
 public:
  explicit MenuBarRunner(QMenuBar& menuBar);

  // Builds the menus on first use, then brings every enabled state up to
  // date from the flags.
  void Sync(const MenuBar& bar);
  void SetEntryEnabled(int entry, bool enabled);
  MenuChoice Run();
  // Ends the run now with this choice (unless it already has one), or the
  // next run at once when none is running.
  void End(MenuChoice choice);

  // The action of an entry (its pull-down's, or the entry's own) and of an item.
  QAction* EntryAction(int entry) const { return entries_.at(entry); }
  QAction* ItemAction(int entry, int item) const { return items_.at(entry).at(item); }

 protected:
  // Runs an entry without pull-down from its letter while the menu bar
  // takes the keys itself (after Alt, or on returning from a box), where
  // the bar would only highlight it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build(const MenuBar& bar);
  void Choose(MenuChoice choice);

  QMenuBar& menuBar_;
  std::vector<QAction*> entries_;
  std::vector<std::vector<QAction*>> items_;
  std::vector<char> plainHotKeys_;  // per entry: its hot key when it has no pull-down, else 0
  QEventLoop loop_;
  MenuChoice choice_ = 0xFF;
  bool running_ = false;
  bool chosen_ = false;  // this run has its choice and is ending
  std::optional<MenuChoice> pending_;
};
