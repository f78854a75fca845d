#include "synth/waveform_math.h"

#include "app/session.h"

void RunWaveformMath(Session&) {}
