#pragma once

#include <vector>

#include "synth/synth_tools.h"

struct SynthState;
struct Waveform;

// The commands of the Process menu. Each changes the points in one step (the
// menu makes it one undo step), taking the old trace off the screen just
// before (it stays in sight behind the forms and prompts), and draws the
// waveform again: in its window when the count stays, else in full view. A result with a point outside -5 .. +5 V
// is refused as the Waveform Math form refuses it, and changes nothing; the
// forms then run again with the fields as they were.

// The "Resample" form: to a count of points by the DFT or the sinc
// converter, keeping the duration (the sampling frequency follows) or the
// sampling frequency.
void ResampleWaveform(Waveform& waveform, SynthState& synth, const SynthTools& tools);
// The "Filter" form.
void FilterWaveform(Waveform& waveform, SynthState& synth, const SynthTools& tools);
// The "Add Noise" form.
void AddNoiseToWaveform(Waveform& waveform, SynthState& synth, const SynthTools& tools);
// Asks how many times, 2 up to as many as 16300 points hold.
void RepeatWaveform(Waveform& waveform, const SynthTools& tools);
// Every point scaled about 0 V so that the largest reaches 5 V.
void NormaliseWaveform(Waveform& waveform, const SynthTools& tools);
void RemoveDcFromWaveform(Waveform& waveform, const SynthTools& tools);
// Upside down within the waveform's own range.
void InvertWaveform(Waveform& waveform, const SynthTools& tools);

// Writes the new points (of a count 8 .. 16300) into the waveform when every
// one lies within -5 .. +5 V, the amplitude becoming their span (0 for DC),
// the old trace taken off first; false, with the refusal box, otherwise.
bool ReplacePoints(Waveform& waveform, const SynthTools& tools, std::vector<float> points);
// Draws the waveform after a Process command: its window when the count is
// countBefore, else the full view.
void DrawProcessed(const Waveform& waveform, WaveformView& view, int countBefore);
