#pragma once

#include "display/view_marks.h"

struct Session;

// The points the point table shows and Copy takes: the selection, else the
// visible window.
PointRange MarkedPoints(const Session& session);

// Edit / Points: a table of index and volts of the marked points, editable.
// Every value is checked as the voltage prompts check it; a refused one
// shows the prompts' note and the table again, at that row. Okay applies
// every value at once; Cancel or Esc changes nothing. The window is drawn
// again either way.
void EditPointTable(Session& session);
