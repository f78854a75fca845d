#pragma once

struct Session;

// Adding, subtracting or multiplying a shape over a range of the waveform.
void RunWaveformMath(Session& session);
