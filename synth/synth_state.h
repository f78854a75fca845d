#pragma once

#include "platform/form.h"

// State of the shape generators that lives for the whole run.
struct SynthState {
  // Every form in its first state.
  SynthState();

  // The period counts of the last periodic shape and of the last damped
  // sine, the amplitude of the last standard shape and the b of the last
  // exponential or damped sine, as entered.
  int periodCount = 0;
  int dampedPeriods = 0;
  float shapeVpp = 0.0f;
  float damping = 0.0f;
  // The "Waveform Math" form; its options and texts persist between uses.
  Form mathForm;
  // How its last run ended: the operation applied, and the Okays it took
  // (each one negates the waveform first while Mirror is on).
  bool mathApplied = false;
  int mathOkays = 0;
  // The "Formula" form; its texts persist between uses.
  Form formulaForm;
  // The Process menu's forms; their options and texts persist between uses.
  Form resampleForm;
  Form filterForm;
  Form noiseForm;
};
