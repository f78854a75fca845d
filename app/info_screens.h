#pragma once

#include <string>

#include "platform/form.h"

struct EmsStatus;
struct Session;

// The Other menu: about box, expanded-memory report, notes.

// The about box: the maker's contact lines, the program's name and version,
// and one "Okay" button.
Form MakeAboutForm();
// The text of the expanded-memory report for a driver's figures.
std::string EmsReportText(const EmsStatus& status);

// Shows the about box until "Okay" or Esc.
void ShowAboutBox(Session& session);
// Reports the expanded-memory driver's version and memory, or that there is
// no driver.
void ShowEmsReport(Session& session);
// How a waveform file names the generator's trigger source.
void ShowNotes(Session& session);
