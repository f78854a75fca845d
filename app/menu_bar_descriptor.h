#pragma once

#include "platform/menu.h"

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
};
inline constexpr int MenuCount = 8;

// Edit items after the five editing commands.
inline constexpr int EditItemCount = 5;
inline constexpr int UndoItem = 5;
inline constexpr int RedoItem = 6;

// The menu bar as laid out at start-up: every entry and item enabled.
MenuBar MakeMenuBarDescriptor();
