#pragma once

#include <span>
#include <string>

#include "core/text_catalogue.h"
#include "platform/form.h"

struct EmsStatus;
struct Session;

// The Other menu: about box, expanded-memory report, notes.

// The about box: the maker's contact lines, the program's name and version,
// and one "Okay" button.
Form MakeAboutForm();
// The expanded-memory report for a driver's figures.
BoxContent EmsReportBox(const EmsStatus& status);

// Shows the about box until "Okay" or Esc.
void ShowAboutBox(Session& session);
// Reports the expanded-memory driver's version and memory, or that there is
// no driver.
void ShowEmsReport(Session& session);
// How a waveform file names the generator's trigger source.
void ShowNotes(Session& session);

// One row of the keys and mouse help: what the user does, and what it does.
struct KeyAction {
  const char* keys;
  const char* does;
};
// The keys and the mouse actions of the main window, as the README's tables
// list them: first the keys, then what works on the plot.
std::span<const KeyAction> KeyRows();
std::span<const KeyAction> PlotRows();
// The help box's text: both lists under their headings, each action in a
// column of its own, wrapped to fit a 640-pixel screen.
std::string KeysAndMouseText();
// Other / Keys and Mouse: the help box.
void ShowKeysAndMouse(Session& session);
