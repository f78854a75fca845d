#pragma once

#include "link/link_result.h"

struct Session;

// Waveform download and DAC scaling.
void ScaleToDacCodes(Session& session);
// Sends the settings, the load request and the block of the DAC codes (and
// checksum) the waveform has, then selects the arbitrary function; the
// first failure is the result.
LinkResult DownloadWaveform(Session& session);
// The menu command: scales the waveform to DAC codes (unless it is DC) and
// downloads it.
LinkResult SendWaveform(Session& session);
