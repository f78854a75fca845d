#pragma once

#include <string>

#include "display/spectrum_pane.h"
#include "platform/os.h"

class CliRun;

// The lines as CSV: the header "frequency,dBV", then one line each, k = 0 ..
// n/2, the frequency in Hz and the level in dBV (RMS), each as %.9g and
// %.4f.
void WriteSpectrumCsv(const LineSpectrum& spectrum, const PieceWriter& write);

// The readouts as one JSON object (a line of its own): the source, the
// window, the line spacing, the fundamental, the harmonics 2 .. 10 below
// Fs/2, THD, SFDR, the noise floor and DC; "fundamental" is null when no
// line above DC carries anything.
std::string SpectrumJson(const SpectrumPicture& picture);

// The spectrum of the waveform file at path (File / Open, refusals end the
// run), the whole record weighted by the state's window.
SpectrumPicture FileSpectrum(CliRun& run, const std::string& path, const SpectrumPaneState& state);

// Prints SpectrumJson on standard output; a failure to write ends the run.
void PrintSpectrumJson(const SpectrumPicture& picture);
