#pragma once

#include "display/plot_scale.h"

struct VoltDivEntry {
  const char* label;
  float span;  // volts covered by all 8 vertical divisions
};

inline constexpr int VoltDivCount = 10;
// Spans below this are drawn as a line across the middle of the plot.
inline constexpr float FlatSpan = 0.01f;
extern const VoltDivEntry VoltDivTable[VoltDivCount];

// Takes the first entry whose span covers scale.waveSpan; false when none does.
bool ChooseScale(PlotScale& scale);

// Fits the window of the vertical scale around minVolts .. maxVolts, whose
// span is scale.waveSpan, on a plot of 8 row units of rowUnit pixels. False
// (and the scale unchanged) when no entry covers the span. A window that the
// coarsest entry cannot hold is drawn as computed for that entry.
bool FitScale(PlotScale& scale, float minVolts, float maxVolts, int rowUnit);

// Whether minVolts .. maxVolts lies inside the window the scale has.
bool WindowHolds(const PlotScale& scale, float minVolts, float maxVolts);
// Keeps the window the scale has (its entry, bottomVolts and topVolts) and
// places the trace of minVolts .. maxVolts in it on a plot of 8 row units
// of rowUnit pixels, for extremes that changed while the window stays.
void HoldScale(PlotScale& scale, float minVolts, float maxVolts, int rowUnit);
// The window of the 1.0 V/div entry centred on `volts`, for a flat trace,
// which is drawn across the middle of the plot.
void CentreScaleOn(PlotScale& scale, float volts);

// Pixel row of the value p with the scale of the trace: the maximum lands
// maxOffsetPixels below the plot top, the minimum minOffsetPixels above the
// plot bottom. span is maxVolts - minVolts, never below 0.01.
int PixelRow(int plotTop, const PlotScale& scale, float p, float maxVolts, float span);
