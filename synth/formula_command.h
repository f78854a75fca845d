#pragma once

#include "synth/synth_tools.h"

struct SynthState;
struct Waveform;

// Waveforms / Formula: runs the "Formula" form until Cancel (or Esc) or one
// accepted formula. The points of the range (the whole waveform when no
// range is given) take the expression's values; over the whole waveform they
// are scaled to the amplitude unless "As computed" is on, a range is never
// scaled. Refusals (bad numbers, an expression that does not parse, a value
// that is not finite or, as computed, outside -5 .. +5 V) show a note and run
// the form again; the waveform is changed only by an accepted formula.
void MakeFormula(Waveform& waveform, SynthState& synth, const SynthTools& tools);
