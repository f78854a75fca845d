#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/menu_table.h"
#include "platform/menu.h"

namespace {

struct ShownItem {
  std::string text;
  char hotKey;
  std::string shortcut;
};

struct ShownEntry {
  std::string text;
  char hotKey;
  bool hasPulldown;
  std::vector<ShownItem> items;
};

TEST(MenuTable, BarShowsTheEntriesAndItemsInTheirOrder) {
  const std::vector<ShownEntry> expected = {
      // Quit follows the items added later: it is File's last item.
      {" File", 'F', true, {{" New ", 'N', "Ctrl+N"}, {" Open ", 'O', "Ctrl+O"}, {" Save ", 'S', "Ctrl+S"}}},
      {" Edit",
       'E',
       true,
       {{" Clear ", 'C', ""},
        {" Set(x1,x2) to DC", 'S', ""},
        {" Redraw ", 'R', ""},
        {" Mirror ", 'M', ""},
        {" Amplitude ", 'A', ""},
        {" Undo ", 'U', "Ctrl+Z"},
        {" Redo ", 'D', "Ctrl+Y"}}},
      {" Waveforms",
       'W',
       true,
       {{" Sine ", 'S', ""},
        {" SQuare ", 'Q', ""},
        {" SaW ", 'W', ""},
        {" Triangle ", 'T', ""},
        {" Exponential ", 'E', ""},
        {" Damped Sine ", 'D', ""},
        {" Pulse ", 'P', ""},
        {" Math ", 'M', ""}}},
      {" Send Data", 'D', true, {{" Waveform ", 'W', ""}, {" ASCII File ", 'A', ""}}},
      {" Set FG81X",
       'S',
       true,
       {{" Sampling Frequency ", 'S', ""}, {" RS232/GPIB ", 'R', ""}, {" Enable Local ", 'E', ""}}},
      {" Trigger", 'T', false, {}},
      {" Zoom",
       'Z',
       true,
       {{" Zoom x1,x2 ", 'Z', ""},
        {" Zoom In ", 'I', ""},
        {" Zoom Out ", 'O', ""},
        {" Pan/Zoom Right ", 'R', ""},
        {" Pan/Zoom Left ", 'L', ""},
        {" Full View ", 'F', ""}}},
      {" Other",
       'O',
       true,
       {{" KVL/ZEP Info", 'I', ""}, {" EMS Info", 'M', ""}, {" Notes", 'N', ""}, {" Keys and Mouse ", 'K', ""}}},
      {" Analyze", 'A', true, {{" Spectrum ", 'S', ""}}},
  };
  const MenuBar bar = MakeMenuBarDescriptor();
  ASSERT_GE(bar.entries.size(), expected.size());
  for (std::size_t e = 0; e < expected.size(); ++e) {
    const MenuEntry& entry = bar.entries[e];
    EXPECT_EQ(entry.text, expected[e].text);
    EXPECT_EQ(entry.hotKey, expected[e].hotKey) << entry.text;
    EXPECT_EQ(entry.hasPulldown, expected[e].hasPulldown) << entry.text;
    EXPECT_TRUE(entry.enabled) << entry.text;
    // Items added later come after these.
    ASSERT_GE(entry.items.size(), expected[e].items.size()) << entry.text;
    for (std::size_t i = 0; i < expected[e].items.size(); ++i) {
      const MenuItem& item = entry.items[i];
      EXPECT_EQ(item.text, expected[e].items[i].text) << entry.text;
      EXPECT_EQ(item.hotKey, expected[e].items[i].hotKey) << item.text;
      EXPECT_EQ(item.shortcut, expected[e].items[i].shortcut) << item.text;
      EXPECT_TRUE(item.enabled) << item.text;
    }
  }
  const MenuItem& last = bar.entries[FileMenu].items.back();
  EXPECT_EQ(last.text, " Quit ");
  EXPECT_EQ(last.hotKey, 'Q');
  EXPECT_EQ(last.shortcut, "Ctrl+Q");
  EXPECT_EQ(bar.closeChoice, ChoiceOf(MenuItemId::Quit)) << "closing the window is File / Quit";
}

// A letter chooses one item of its menu, and a key sequence one command.
TEST(MenuTable, HotKeysAndShortcutsAreUnique) {
  const MenuBar bar = MakeMenuBarDescriptor();
  std::vector<std::string> shortcuts;
  for (const MenuEntry& entry : bar.entries) {
    std::string letters;
    for (const MenuItem& item : entry.items) {
      EXPECT_EQ(letters.find(item.hotKey), std::string::npos) << entry.text << ":" << item.text;
      letters += item.hotKey;
      if (item.shortcut.empty()) continue;
      EXPECT_EQ(std::find(shortcuts.begin(), shortcuts.end(), item.shortcut), shortcuts.end()) << item.shortcut;
      shortcuts.push_back(item.shortcut);
    }
  }
}

// Alt with a letter opens one entry of the bar, and a letter chooses one item
// of the open menu, whatever its case: within the bar and within each menu
// every hot key is a different letter, and one its text shows.
TEST(MenuTable, HotKeysAreLettersOfTheirTextsAndDifferWithinEachMenu) {
  struct Labelled {
    std::string text;
    char hotKey;
  };
  const MenuBar bar = MakeMenuBarDescriptor();
  std::vector<std::pair<std::string, std::vector<Labelled>>> menus = {{"the bar", {}}};
  for (const MenuEntry& entry : bar.entries) {
    menus[0].second.push_back({entry.text, entry.hotKey});
    std::vector<Labelled> items;
    for (const MenuItem& item : entry.items) items.push_back({item.text, item.hotKey});
    if (!items.empty()) menus.emplace_back(entry.text, items);
  }
  ASSERT_EQ(menus.size(), static_cast<std::size_t>(MenuCount)) << "the bar and every entry but Trigger";
  for (const auto& [menu, labelled] : menus) {
    std::string letters;
    for (const Labelled& l : labelled) {
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(l.hotKey))) << menu << ":" << l.text;
      EXPECT_GE(HotKeyPosition(l.text, l.hotKey), 0) << menu << ":" << l.text << " does not show its hot key";
      const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(l.hotKey)));
      EXPECT_EQ(letters.find(letter), std::string::npos) << menu << ":" << l.text << " repeats " << l.hotKey;
      letters += letter;
    }
  }
}

TEST(MenuTable, EveryCommandIsFoundAtItsOwnPlace) {
  const MenuBar bar = MakeMenuBarDescriptor();
  for (int menu = 0; menu < static_cast<int>(bar.entries.size()); ++menu) {
    const std::vector<MenuItem>& pulldown = bar.entries[static_cast<std::size_t>(menu)].items;
    const int count = pulldown.empty() ? 1 : static_cast<int>(pulldown.size());
    for (int item = 0; item < count; ++item) {
      const std::optional<MenuItemId> id = ItemAt(menu, pulldown.empty() ? -1 : item);
      ASSERT_TRUE(id.has_value()) << menu << "/" << item;
      const MenuRow& row = Row(*id);
      EXPECT_EQ(row.id, *id);
      if (!pulldown.empty()) {
        EXPECT_EQ(pulldown[static_cast<std::size_t>(item)].text, row.text);
      }
      const MenuPosition position = PositionOf(*id);
      EXPECT_EQ(position.menu, menu);
      EXPECT_EQ(position.item, pulldown.empty() ? -1 : item);
    }
  }
  EXPECT_EQ(ItemAt(FileMenu, 99), std::nullopt);
  EXPECT_EQ(ItemAt(MenuCount, 0), std::nullopt);
  EXPECT_EQ(ItemAt(TriggerMenu, 5), MenuItemId::Trigger) << "any pick of the bare entry is its command";
}

}  // namespace
