#pragma once

#include "core/history.h"
#include "platform/menu.h"

// State of the command loop: the menu bar with its enabled bits (the shell
// installs it) and the undo and redo lists of the waveform record.
struct ShellState {
  MenuBar menuBar;
  History history;
};
