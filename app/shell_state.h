#pragma once

#include <string>
#include <vector>

#include "model/history.h"
#include "platform/menu.h"

// A send or trigger as zep-cli words; a send keeps the steps that made the
// waveform it sent, which later steps may have changed since.
struct LinkCommand {
  std::vector<std::string> words;
  std::vector<StepRecord> made;
};

// State of the command loop: the menu bar with its enabled bits (the shell
// installs it) and the undo and redo lists of the waveform record.
struct ShellState {
  MenuBar menuBar;
  History history;
  // The sends and triggers since the last New, Open or Import, as zep-cli
  // words ("send" stands before the file it sends).
  std::vector<LinkCommand> linkCommands;
};
