#pragma once

#include <cstdint>

#include "platform/menu.h"

// State of the command loop: the menu bar with its enabled bits and the two
// flags that say which groups of entries are enabled now.
struct ShellState {
  MenuBar menuBar;
  std::int16_t waveformMenusEnabled = 1;
  std::int16_t linkMenusEnabled = 1;
};
