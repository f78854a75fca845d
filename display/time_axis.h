#pragma once

#include <string>
#include <vector>

#include "display/layout.h"
#include "platform/plot_control.h"

// The time scale under the plot: a label at each of the 11 vertical grid
// lines of the visible window, in one unit (s, ms, µs or ns) chosen from the
// sampling frequency, and the texts for the frequency and the duration.

// The unit a time is shown in: the largest of s, ms, µs and ns that keeps
// the value at 1 or more (s for 0).
struct TimeUnit {
  double scale;      // seconds per unit
  const char* name;  // "s", "ms", "µs", "ns"
  const char* ascii; // the same with "us" for µs
};
TimeUnit TimeUnitOf(double seconds);


// The eleven labels at the grid lines' pixel columns: the time of each
// position (point / sampleRate) in the unit of the largest, with as many
// decimals as the step between them and the first of them need (at most
// three significant digits of each), the unit after the last. Empty when the window holds no
// point or the sampling frequency is not positive.
std::vector<AxisLabel> TimeAxisTicks(const ScreenLayout& layout, int first, int end, double sampleRate);

// "40.000 MHz", "1.000 kHz", "0.001 Hz": three decimals in the largest of Hz,
// kHz and MHz that keeps the value at 1 or more.
std::string FrequencyText(double hertz);

// A time with three decimals in the largest of s, ms, µs and ns that keeps
// it at 1 or more ("407.500 µs"); 0 is "0.000 s".
std::string DurationText(double seconds);

// "Fs=40.000 MHz   Duration=407.500 µs" for a waveform of pointCount points.
std::string SamplingText(int pointCount, double sampleRate);
