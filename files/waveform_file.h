#pragma once

struct Session;

// Waveform files: load, save and the question before discarding.
void LoadWaveformFile(Session& session);
void SaveWaveformFile(Session& session, int pointCount);
bool ConfirmDiscardEdits(Session& session);
