#pragma once

struct Session;

// The Edit menu's rows that change the points: each hands the model's edit
// the session's waveform, toolkit and marks, and shows the result.

// Clear: the waveform emptied and the empty plot shown.
void ClearShownWaveform(Session& session);
// Set(x1,x2) to DC: the segment asked for set, the window drawn again.
void SetSegmentToDc(Session& session);
// Mirror: the points negated, the window drawn again.
void MirrorShownWaveform(Session& session);
// Amplitude: refused for a DC waveform; otherwise the amplitude asked for
// and the points rescaled to it. The window is drawn again either way.
void SetAmplitude(Session& session);
// Points: the table of the marked points (the selection, else the window).
void EditShownPoints(Session& session);
