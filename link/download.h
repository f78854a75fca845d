#pragma once

#include <cstdint>
#include <vector>

#include "link/link_result.h"

struct LinkState;
struct Waveform;
class ProgressMeters;
class Toolkit;

// The DAC codes of the waveform's points, -2048 .. 2047, made under a
// progress meter; none for a waveform without points or without a range.
std::vector<std::int16_t> ScaleToDacCodes(const Waveform& waveform, ProgressMeters& meters);
// Sends the settings, the load request and the block of the DAC codes
// (one a point, zero for a DC waveform and where codes holds none) and
// their checksum, then selects the arbitrary function; the first failure is
// the result. The waveform's offset becomes the one sent.
LinkResult DownloadWaveform(Waveform& waveform, LinkState& link, Toolkit& toolkit, std::vector<std::int16_t> codes);
// The menu command: scales the waveform to DAC codes (unless it is DC) and
// downloads it.
LinkResult SendWaveform(Waveform& waveform, LinkState& link, Toolkit& toolkit);
