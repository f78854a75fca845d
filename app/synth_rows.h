#pragma once

#include "synth/synth_tools.h"

struct Session;

// The rows of the Waveforms and Process menus that run a synth command: each
// hands the command the session's waveform, the synth state and the tools.

// The session's toolkit and plot, as the synth commands take them.
SynthTools SynthToolsOf(Session& session);

// The standard shapes and the pulse train start on a cleared plot: with a
// trace on the screen, it is erased, the waveform cleared and the frame
// redrawn before the first prompt.
void MakeSine(Session& session);
void MakeSquare(Session& session);
void MakeSaw(Session& session);
void MakeTriangle(Session& session);
void MakeExponential(Session& session);
void MakeDampedSine(Session& session);
// The pulse train's meter and its error box stand inside the plot's frame at
// its top left, so that the status texts around the plot stay in sight while
// the later locations are asked with the meter on the screen.
void MakePulseTrain(Session& session);
// The selection, when there is one, is the range the form offers.
void RunWaveformMath(Session& session);
void MakeFormula(Session& session);

void ResampleWaveform(Session& session);
void FilterWaveform(Session& session);
void AddNoiseToWaveform(Session& session);
void RepeatWaveform(Session& session);
void NormaliseWaveform(Session& session);
void RemoveDcFromWaveform(Session& session);
void InvertWaveform(Session& session);
