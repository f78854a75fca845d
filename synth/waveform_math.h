#pragma once

#include "synth/math_operation.h"

struct Session;
class Toolkit;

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
void RunWaveformMath(Session& session);
// Shows the form and runs it until Cancel or one applied operation; the
// selection, when there is one, fills Starting Point and Length. Every
// return from the form reads and checks the three texts (showing their notes,
// also on Cancel); Okay with good texts applies the Mirror option, the
// pre-check and the operation. Any refusal runs the form again.
void RunMathForm(Session& session);
// Checks every result over the range, and only when all are within the
// limits writes them and recomputes the extremes. Exp first asks for b.
// True when applied.
bool ApplyMathOperation(Session& session, MathOperator op, MathOperand operand,
                        const MathParameters& parameters);
// True when -5 <= r <= 5 V; otherwise (also for NaN) shows the refusal.
bool CheckMathPoint(Toolkit& toolkit, float r);
