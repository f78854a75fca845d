#pragma once

class Clipboard;
class MessageBoxes;
class WaveformView;
struct Waveform;

// Edit / Copy: the points start .. start+length-1 (the selection, else the
// visible window) onto the system clipboard, one voltage a line as plain
// text and as "time,volts" CSV. The window is drawn again.
void CopyPoints(Clipboard& clipboard, const Waveform& waveform, int start, int length, WaveformView& view);

// Edit / Paste: the column of numbers on the clipboard (one a line, a header
// and a time column beside them allowed, as the CSV import reads them) over
// the points from start (the selection's start, else the first cursor
// placed, else point 0), cut at the waveform's end, with the load's checks
// of a file's points: each within -10 .. +10 V, the span at most 15 V. A
// refusal names why and changes nothing. The window is drawn again.
void PastePoints(Clipboard& clipboard, MessageBoxes& boxes, Waveform& waveform, int start, WaveformView& view);
