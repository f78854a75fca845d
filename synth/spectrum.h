#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/spectrum_lines.h"

// "rectangular", "hann", "blackman-harris", "flat-top": the names zep-cli
// takes; and the names the pane shows ("Hann window", ...).
const char* WindowName(SpectrumWindow window);
std::optional<SpectrumWindow> WindowNamed(const std::string& name);
const char* WindowTitle(SpectrumWindow window);
// The lines on either side of a tone's line that its window spreads it over.
int WindowHalfWidth(SpectrumWindow window);
// The periodic window of n points (its DFT has its zeros on the lines).
std::vector<double> WindowWeights(SpectrumWindow window, int n);

// The lines of the points weighted by the window, scaled so a sine of
// amplitude A on a line reads A / sqrt(2) there (the DC line is the mean
// and the line at n/2 the RMS of the alternating part). With zeroOrderHold,
// each line is multiplied by the hold's envelope |sin(pi k/n) / (pi k/n)|,
// as the DAC's steps shape the generator's output. Empty for fewer than two
// points or a sampling frequency that is not positive. FFTW's plans are made
// once per length and kept (the calls may come from any thread).
LineSpectrum ComputeLineSpectrum(std::span<const float> points, double sampleRate, SpectrumWindow window,
                                 bool zeroOrderHold);

// What a spectrum analyser reads from the lines. The fundamental is the
// strongest line above DC and the lines of DC's own lobe (those next to it
// that fall away from it, as far as the window spreads a line); its
// harmonics 2 .. 10 are those up to the last line (n/2). A tone's level
// sums the power of the lines of its window's lobe (at most half way to the
// next harmonic, so no line counts twice), divided by the window's noise
// bandwidth.
SpectrumReadouts ReadSpectrum(const LineSpectrum& spectrum);
