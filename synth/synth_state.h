#pragma once

#include "synth/formula_form.h"
#include "synth/math_form.h"
#include "synth/process_forms.h"

// State of the shape generators that lives for the whole run.
struct SynthState {
  // The "Waveform Math" form; its options and texts persist between uses.
  Form mathForm = MakeMathForm();
  // The "Formula" form; its texts persist between uses.
  Form formulaForm = MakeFormulaForm();
  // The Process menu's forms; their options and texts persist between uses.
  Form resampleForm = MakeResampleForm();
  Form filterForm = MakeFilterForm();
  Form noiseForm = MakeNoiseForm();
};
