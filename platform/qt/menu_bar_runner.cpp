#include "platform/qt/menu_bar_runner.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <cctype>

#include "platform/qt/qt_text.h"

MenuBarRunner::MenuBarRunner(QMenuBar& menuBar) : QObject(&menuBar), menuBar_(menuBar) {
  menuBar_.installEventFilter(this);
}

bool MenuBarRunner::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &menuBar_ || event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const char letter = PlainLetter(key->modifiers() & ~Qt::AltModifier, key->text());
  for (size_t e = 0; e < plainHotKeys_.size() && letter != 0; ++e) {
    if (plainHotKeys_[e] == letter && entries_[e]->isEnabled()) {
      entries_[e]->trigger();
      return true;
    }
  }
  return false;
}

void MenuBarRunner::Build(const MenuBar& bar) {
  for (int e = 0; e < static_cast<int>(bar.entries.size()); ++e) {
    const MenuEntry& entry = bar.entries[e];
    const QString text = MnemonicText(entry.text, entry.hotKey);
    std::vector<QAction*> items;
    plainHotKeys_.push_back(entry.hasPulldown ? 0 : static_cast<char>(std::tolower(static_cast<unsigned char>(entry.hotKey))));
    if (entry.hasPulldown) {
      QMenu* menu = menuBar_.addMenu(text);
      for (int i = 0; i < static_cast<int>(entry.items.size()); ++i) {
        const MenuItem& item = entry.items[i];
        QAction* action = menu->addAction(MnemonicText(item.text, item.hotKey));
        // A window-wide shortcut: it chooses the item while the menu bar
        // waits, with its menu closed.
        if (!item.shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut)));
        connect(action, &QAction::triggered, this, [this, e, i] { Choose(MakeMenuChoice(e, i)); });
        items.push_back(action);
      }
      entries_.push_back(menu->menuAction());
    } else {
      QAction* action = menuBar_.addAction(text);
      connect(action, &QAction::triggered, this, [this, e] { Choose(MakeMenuChoice(e, -1)); });
      entries_.push_back(action);
    }
    items_.push_back(std::move(items));
  }
}

void MenuBarRunner::Sync(const MenuBar& bar) {
  if (entries_.empty()) Build(bar);
  for (size_t e = 0; e < bar.entries.size() && e < entries_.size(); ++e) {
    const MenuEntry& entry = bar.entries[e];
    entries_[e]->setEnabled(entry.enabled);
    for (size_t i = 0; i < entry.items.size() && i < items_[e].size(); ++i) {
      items_[e][i]->setEnabled(entry.items[i].enabled);
    }
  }
}

void MenuBarRunner::SetEntryEnabled(int entry, bool enabled) {
  if (entry >= 0 && entry < static_cast<int>(entries_.size())) entries_[entry]->setEnabled(enabled);
}

MenuChoice MenuBarRunner::Run() {
  if (pending_) {
    const MenuChoice choice = *pending_;
    pending_.reset();
    return choice;
  }
  choice_ = MakeMenuChoice(-1, -1);
  chosen_ = false;
  running_ = true;
  loop_.exec();
  running_ = false;
  return choice_;
}

void MenuBarRunner::Choose(MenuChoice choice) {
  if (!running_ || chosen_) return;
  chosen_ = true;
  choice_ = choice;
  loop_.exit();
}

void MenuBarRunner::End(MenuChoice choice) {
  if (running_) {
    Choose(choice);  // a choice made a moment before stands
  } else {
    pending_ = choice;
  }
}
