#include "synth/synth_state.h"

#include "synth/formula_form.h"
#include "synth/math_form.h"
#include "synth/process_forms.h"

SynthState::SynthState()
    : mathForm(MakeMathForm()),
      formulaForm(MakeFormulaForm()),
      resampleForm(MakeResampleForm()),
      filterForm(MakeFilterForm()),
      noiseForm(MakeNoiseForm()) {}
