#pragma once

struct Session;

// Process / Insert File: picks a waveform file, asks the point before which
// its points go (the point count appends them) and inserts them, when the
// two together hold at most 16300 points.
void InsertWaveformFile(Session& session);
