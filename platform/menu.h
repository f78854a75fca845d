#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The menu bar as data: entries with their pull-down items, each with its
// text, hot key and whether it is enabled.

struct MenuItem {
  std::string text;
  char hotKey = 0;
  bool enabled = true;
  // A key sequence that chooses the item also while its menu is closed
  // ("Ctrl+Z"); empty for none.
  std::string shortcut = {};
};

struct MenuEntry {
  std::string text;
  char hotKey = 0;
  bool hasPulldown = true;  // false: choosing the entry runs its command
  bool enabled = true;
  std::vector<MenuItem> items;
};

// The byte a run of the menu bar returns: menu index in bits 0-3, item index
// in bits 4-7; 15 in either field means none.
using MenuChoice = std::uint8_t;

struct MenuBar {
  std::vector<MenuEntry> entries;
  // The pick that closing the window stands for (the program's Quit).
  MenuChoice closeChoice = 0xFF;
};

inline MenuChoice MakeMenuChoice(int menu, int item) {
  return static_cast<MenuChoice>(((item < 0 ? 15 : item) << 4) | (menu < 0 ? 15 : menu));
}
inline int ChoiceMenu(MenuChoice choice) {
  const int menu = choice & 0x0F;
  return menu == 15 ? -1 : menu;
}
inline int ChoiceItem(MenuChoice choice) {
  const int item = (choice >> 4) & 0x0F;
  return item == 15 ? -1 : item;
}

// Index of the character to underline as the hot key: the first place the
// letter is written in that case, else in either case; -1 when absent.
int HotKeyPosition(const std::string& text, char hotKey);
