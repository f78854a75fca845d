#pragma once

struct Session;

// Waveform download and DAC scaling.
void ScaleToDacCodes(Session& session);
void DownloadWaveform(Session& session);
