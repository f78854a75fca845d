#pragma once

#include <string>
#include <vector>

#include "display/layout.h"
#include "display/zoom.h"
#include "platform/plot_control.h"

// The time scale under the plot: ticks at round times (1, 2 or 5 times a
// power of ten seconds) inside the visible window, each labelled in one unit
// (s, ms, µs or ns), whatever the grid lines stand for; and the texts for
// the sampling frequency and the duration.

// The unit a time is shown in: the largest of s, ms, µs and ns that keeps
// the value at 1 or more (s for 0).
struct TimeUnit {
  int exponent;      // the unit is ten to this power seconds: 0, -3, -6, -9
  const char* name;  // "s", "ms", "µs", "ns"
  double Seconds() const;
};
TimeUnit TimeUnitOf(double seconds);

// A step between ticks: mantissa (1, 2 or 5) times ten to the exponent
// seconds.
struct TickStep {
  int mantissa = 1;
  int exponent = 0;
  double Seconds() const;
  // The next larger round step: 1 -> 2 -> 5 -> 10.
  TickStep Larger() const;
  friend bool operator==(const TickStep&, const TickStep&) = default;
};
// The smallest round step of at least `seconds` (> 0).
TickStep StepAtLeast(double seconds);

// The label of the tick `multiple` steps from time 0, in the unit, with
// just the decimals the step needs ("0.2", "150", "1.00005").
std::string TickText(long long multiple, TickStep step, TimeUnit unit);

// The ticks of the window: its points' times run from first / sampleRate to
// (end - 1) / sampleRate; each tick sits on the pixel column where that time
// falls on the trace (a point's tick on the column its point is drawn in).
// The step is the smallest round one whose labels, `width` pixels wide each
// and centred on their ticks (kept within the screen's width), stand `gap`
// pixels apart; the unit is the one of the largest tick and follows the last
// label. Empty when the window holds no point or the sampling frequency is
// not positive.
std::vector<AxisLabel> TimeAxisTicks(const ScreenLayout& layout, PlotWindow window, double sampleRate,
                                     const TextWidth& width, int gap);

// "40.000 MHz", "1.000 kHz", "0.001 Hz": three decimals in the largest of Hz,
// kHz and MHz that keeps the value at 1 or more.
std::string FrequencyText(double hertz);

// A time with three decimals in the largest of s, ms, µs and ns that keeps
// it at 1 or more ("407.500 µs"); 0 is "0.000 s".
std::string DurationText(double seconds);

// "Fs=40.000 MHz   Duration=407.500 µs" for a waveform of pointCount points.
std::string SamplingText(int pointCount, double sampleRate);
