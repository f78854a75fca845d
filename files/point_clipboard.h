#pragma once

struct Session;

// Edit / Copy: the marked points (the selection, else the visible window)
// onto the system clipboard, one voltage a line as plain text and as
// "time,volts" CSV. The window is drawn again.
void CopyPoints(Session& session);

// Edit / Paste: the column of numbers on the clipboard (one a line, a header
// and a time column beside them allowed, as the CSV import reads them) over
// the points from the selection's start, else the first cursor placed, else
// point 0, cut at the waveform's end, with the load's checks of a file's
// points: each within -10 .. +10 V, the span at most 15 V. A refusal names why and changes nothing. The window is
// drawn again.
void PastePoints(Session& session);
