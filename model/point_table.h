#pragma once

#include "model/plot_window.h"
#include "model/point_range.h"
#include "model/waveform.h"

class Toolkit;
class WaveformView;

// The points the point table shows and Copy takes: the selection, else the
// visible window.
PointRange MarkedPoints(const PointRange& selection, const PlotWindow& window);

// Edit / Points: a table of index and volts of the points of range,
// editable (the trace stays in sight under it: the caller shows it). Every value is checked as the voltage prompts check it; a
// refused one shows the prompts' note and the table again, at that row.
// Okay applies every value at once (the amplitude becomes the span of the
// result); Cancel or Esc changes nothing. The window is drawn again either
// way.
void EditPointTable(Waveform& waveform, Toolkit& toolkit, WaveformView& view, const PointRange& range);
