#pragma once

#include <functional>

#include "synth/synth_tools.h"

struct SynthState;
struct Waveform;

// The standard shapes of the Waveforms menu.
enum class Shape { Sine, Square, Saw, Triangle, Exponential, DampedSine };

// A shape command once the plot is ready for a new shape: asks the point
// count, the shape's period count where it has one and the amplitude (and
// b for the exponential and the damped sine), keeping the answers in synth,
// fills the points, scales them to the amplitude and draws the full view.
// Esc at a prompt stops the command with no redraw and the points as they
// were; the point count stays as entered.
void MakeShape(Shape shape, Waveform& waveform, SynthState& synth, const SynthTools& tools);

// Asks the point count and stores the answer in pointCount at once; 0 on Esc.
int AskPointCount(Waveform& waveform, Toolkit& toolkit);
// Runs the prompts and the build of a new shape; when the user stops at a
// prompt (build returns false), puts back the points the waveform had
// before, so no count is left standing over points that were never made.
void KeepPointsUnlessBuilt(Waveform& waveform, const std::function<bool()>& build);
