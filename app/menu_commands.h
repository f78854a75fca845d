#pragma once

struct Session;

// The steps of the dispatch table that the shell does around the commands of
// the lower layers.

// Edit's first step: takes the trace off the screen before the points or the
// window change.
void RefreshBeforeEdit(Session& session);
// Zoom's first step: takes the drawn trace off the screen.
void EraseTraceForZoom(Session& session);

void NewWaveform(Session& session);
void OpenWaveform(Session& session);
void SaveWaveform(Session& session);

void SetSegmentToDc(Session& session);
// Redraw: the full view.
void RedrawFullView(Session& session);
void SetAmplitude(Session& session);

void SendWaveform(Session& session);
// The warning before the file goes out unchecked, then the transfer.
void SendAscii(Session& session);
