#pragma once

#include <vector>

#include "model/waveform.h"

// The volts the generator plays for the waveform: each point's DAC code, as
// the download computes it, back on the same scale (code -2048 at minVolts,
// 2047 at maxVolts, 4095 equal steps between), so the rounding of the
// scaling shows, the code 0 twice as wide as the others among it. A DC
// waveform, or one without a range, plays its points as they are.
std::vector<float> PlayedVolts(const WaveformContent& waveform);
