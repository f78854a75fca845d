#pragma once

#include <string>

#include "display/view_marks.h"

struct Session;
struct Waveform;
struct Measurements;

// Whether the measurements panel is shown beside the plot.
struct MeasurementPanelState {
  bool shown = false;
};

// Analyze / Measurements: shows the panel, or hides it when it is shown.
void ToggleMeasurements(Session& session);

// The lines of the measurements: one a value, its name and then the value
// in its unit ("none" for a value these points do not have).
std::string MeasurementLines(const Measurements& measured);

// The panel's text: what is measured (the selection, or the whole
// waveform) over the lines of its measurements; empty with no waveform.
std::string MeasurementPanelText(const Waveform& waveform, const PointRange& selection);
