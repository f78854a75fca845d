#pragma once

#include <optional>

#include "platform/menu.h"

struct Session;

// Menu indices on the bar.
enum MenuIndex {
  FileMenu = 0,
  EditMenu = 1,
  WaveformsMenu = 2,
  SendDataMenu = 3,
  SetFg81xMenu = 4,
  TriggerMenu = 5,
  ZoomMenu = 6,
  OtherMenu = 7,
  AnalyzeMenu = 8,
  ProcessMenu = 9,
};
inline constexpr int MenuCount = 10;

// Every command of the menu bar. Trigger is the bar entry that has no
// pull-down and runs its command itself.
enum class MenuItemId {
  New, Open, Save, Quit, ImportCsv, ExportCsv, ExportImage, Recent,
  Clear, SetDc, Redraw, Mirror, Amplitude, Undo, Redo, Draw, Points, Copy, Paste,
  Sine, Square, Saw, Triangle, Exponential, DampedSine, Pulse, Math, Formula,
  SendWaveform, SendAscii,
  SampleRate, LinkForm, EnableLocal,
  Trigger,
  ZoomWindow, ZoomIn, ZoomOut, PanRight, PanLeft, FullView, ZoomSelection,
  About, EmsInfo, Notes, KeysAndMouse,
  Spectrum,
  Measurements,
  Resample, Filter, AddNoise, Repeat, InsertFile, Normalise, RemoveDc, Invert,
  SaveScript, CopyScript,
};

using CommandFunction = void (*)(Session&);
using MenuCondition = bool (*)(const Session&);

// One bar entry: its text and hot key, whether it has a pull-down, the step
// run before any of its items, and when it can be opened.
struct MenuEntryRow {
  MenuIndex menu;
  const char* text;
  char hotKey;
  bool hasPulldown;
  CommandFunction firstStep;  // nullptr for none
  MenuCondition enabledWhen;
};

// One command: the menu it sits in (its place there is its order among the
// rows of that menu), its text, hot key and key sequence (nullptr for the
// entry without a pull-down), what it runs, when it can be chosen, and
// whether a change it makes to the waveform becomes an undo step.
struct MenuRow {
  MenuItemId id;
  MenuIndex menu;
  const char* text;
  char hotKey;
  const char* shortcut;  // nullptr for none
  CommandFunction run;       // nullptr: the loop handles it (Quit)
  MenuCondition enabledWhen;
  bool makesUndoStep;
};

struct MenuPosition {
  int menu;
  int item;  // -1 for the entry without a pull-down
};

// The bar entries, in bar order, and the commands, in menu order.
const MenuEntryRow& EntryRow(int menu);
const MenuRow& Row(MenuItemId id);

// The menu bar as laid out at start-up: every entry and item enabled.
MenuBar MakeMenuBarDescriptor();
// The shell's menu bar into the session, before the window shows it.
void InstallMenuBar(Session& session);

MenuPosition PositionOf(MenuItemId id);
MenuChoice ChoiceOf(MenuItemId id);
// The command at a pick of the menu bar; none for an item index with no row.
// Any pick of an entry without a pull-down is that entry's command.
std::optional<MenuItemId> ItemAt(int menu, int item);

// Brings the enabled bits of the bar up to date from the table; entries change through the toolkit so that it
// redraws them. Run at the top of every pass of the command loop.
void UpdateMenuStates(Session& session);
