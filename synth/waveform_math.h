#pragma once

#include "model/point_range.h"
#include "synth/math_operation.h"
#include "synth/synth_tools.h"

class MessageBoxes;
struct SynthState;
struct Waveform;

// Adding, subtracting or multiplying a shape over a range of the waveform.

// What the form's fields give: the operand's amplitude and the range
// start .. start+length-1.
struct MathParameters {
  float amplitude = 0.0f;
  int length = 0;
  int start = 0;
};

// The menu command: runs the form with the old trace in sight (taken off
// the screen before the points change), sets a result spanning less than
// FlatResultThreshold to 0 V (also after Cancel), and draws the full view.
void RunWaveformMath(Waveform& waveform, SynthState& synth, const SynthTools& tools, const PointRange& selection);
// Shows the form and runs it until Cancel or one applied operation; the
// selection, when there is one, fills Starting Point and Length. Every
// return from the form reads and checks the three texts (showing their notes,
// also on Cancel); Okay with good texts applies the Mirror option, the
// pre-check and the operation. Any refusal runs the form again. How the run
// ended (applied, and the Okays it took) is kept in synth.
void RunMathForm(Waveform& waveform, SynthState& synth, const SynthTools& tools, const PointRange& selection);
// Checks every result over the range, and only when all are within the
// limits writes them; the amplitude is kept. Exp first asks for b.
// True when applied.
bool ApplyMathOperation(Waveform& waveform, Toolkit& toolkit, MathOperator op, MathOperand operand,
                        const MathParameters& parameters);
// True when -5 <= r <= 5 V; otherwise (also for NaN) shows the refusal.
bool CheckMathPoint(MessageBoxes& boxes, float r);
