#pragma once

#include <string>

#include "display/layout.h"
#include "display/view_marks.h"
#include "model/plot_window.h"

struct Waveform;

// The line under the plot for the mouse at pixel (x, y): the point shown in
// that column of the trace of the window, its voltage and its time from the
// start of the waveform (index / sampleRate). Empty outside the plot, or
// when no trace is drawn.
std::string ReadoutText(const Waveform& waveform, const ViewWindow& window, const ScreenLayout& layout, int x, int y);

// The selection's start, length and duration ("Selection 100..199   100
// points   2.500 µs"); empty when nothing is selected.
std::string SelectionText(const Waveform& waveform, const PointRange& selection);

// Both cursors' points and voltages with the time and voltage between them
// and the frequency of that time ("C1 100 0.5000 V   C2 200 -0.5000 V
// Δt=2.500 µs   ΔV=-1.0000 V   1/Δt=400.000 kHz"); one cursor
// alone with its point and voltage; empty when none is placed.
std::string CursorText(const Waveform& waveform, const ViewMarks& marks);
