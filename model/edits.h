#pragma once

struct Session;

// Edits of the waveform in place, and the upkeep of its extremes.
void RecomputeMinMax(Session& session);
void ScaleToAmplitude(Session& session);
bool PromptAmplitude(Session& session);
void SetSegmentDc(Session& session);
void MirrorWaveform(Session& session);
// Empties the waveform: count, window, extremes, amplitude and offset to 0, the
// file name to "new.wav" and five blanks, the scale label reset. Points and
// generator settings stay.
void ClearWaveform(Session& session);
