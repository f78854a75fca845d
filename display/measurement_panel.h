#pragma once

#include <span>
#include <string>

#include "display/view_marks.h"

struct Waveform;
struct Measurements;

// Whether the measurements panel is shown beside the plot.
struct MeasurementPanelState {
  bool shown = false;
};

// Analyze / Measurements: shows the panel, or hides it when it is shown.
void ToggleMeasurements(MeasurementPanelState& panel);

// The lines of the measurements: one a value, its name and then the value
// in its unit ("none" for a value these points do not have).
std::string MeasurementLines(const Measurements& measured);

// Whether the waveform has points to measure at a positive sampling
// frequency; the panel is empty otherwise.
bool Measurable(const Waveform& waveform);
// What the panel measures: the selection when it lies within the waveform,
// else all the points.
std::span<const float> MeasuredPoints(const Waveform& waveform, const PointRange& selection);
// The panel's text: what is measured (the selection, or the whole
// waveform) over the lines of its measurements, those of MeasuredPoints.
std::string MeasurementPanelText(const Waveform& waveform, const PointRange& selection, const Measurements& measured);
