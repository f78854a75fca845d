#pragma once

#include <string>

#include "display/layout.h"

struct Waveform;

// A time in seconds with three decimals in the largest of s, ms, us and ns
// that keeps it at 1 or more ("30.850 us"); 0 is "0.000 s".
std::string TimeText(double seconds);

// The line under the plot for the mouse at pixel (x, y): the point shown in
// that column of the trace, its voltage and its time from the start of the
// waveform (index / sampleRate). Empty outside the plot, or when no trace is
// drawn.
std::string ReadoutText(const Waveform& waveform, const ScreenLayout& layout, int x, int y);
