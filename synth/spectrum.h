#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

// The spectrum of a record that the generator repeats: lines at
// k * sampleRate / n for k = 0 .. n/2, each the RMS volts of that line of the
// record's DFT. A whole record repeats exactly, so it needs no window; a
// part of one (a selection) is weighted by a window first.

enum class SpectrumWindow { Rectangular, Hann, BlackmanHarris, FlatTop };
inline constexpr SpectrumWindow kSpectrumWindows[] = {SpectrumWindow::Rectangular, SpectrumWindow::Hann,
                                                      SpectrumWindow::BlackmanHarris, SpectrumWindow::FlatTop};

// "rectangular", "hann", "blackman-harris", "flat-top": the names zep-cli
// takes; and the names the pane shows ("Hann window", ...).
const char* WindowName(SpectrumWindow window);
std::optional<SpectrumWindow> WindowNamed(const std::string& name);
const char* WindowTitle(SpectrumWindow window);
// The lines on either side of a tone's line that its window spreads it over.
int WindowHalfWidth(SpectrumWindow window);
// The periodic window of n points (its DFT has its zeros on the lines).
std::vector<double> WindowWeights(SpectrumWindow window, int n);

struct LineSpectrum {
  double lineSpacing = 0.0;  // Hz between lines: sampleRate / n
  SpectrumWindow window = SpectrumWindow::Rectangular;
  // The noise bandwidth of the window in lines: 1 for none, 1.5 for Hann.
  double noiseBandwidth = 1.0;
  std::vector<double> rms;  // volts RMS of line k, k = 0 .. n/2
};

// The lines of the points weighted by the window, scaled so a sine of
// amplitude A on a line reads A / sqrt(2) there (the DC line is the mean
// and the line at n/2 the RMS of the alternating part). With zeroOrderHold,
// each line is multiplied by the hold's envelope |sin(pi k/n) / (pi k/n)|,
// as the DAC's steps shape the generator's output. Empty for fewer than two
// points or a sampling frequency that is not positive. FFTW's plans are made
// once per length and kept (the calls may come from any thread).
LineSpectrum ComputeLineSpectrum(std::span<const float> points, double sampleRate, SpectrumWindow window,
                                 bool zeroOrderHold);

// Volts RMS as dBV: 20 log10 (volts / 1 V), never below kFloorDbv (a line
// of nothing at all).
inline constexpr double kFloorDbv = -300.0;
double Dbv(double voltsRms);

// What a spectrum analyser reads from the lines. The fundamental is the
// strongest line above DC and the lines of DC's own lobe (those next to it
// that fall away from it, as far as the window spreads a line); its
// harmonics 2 .. 10 are those up to the last line (n/2). A tone's level
// sums the power of the lines of its window's lobe (at most half way to the
// next harmonic, so no line counts twice), divided by the window's noise
// bandwidth.
struct SpectrumReadouts {
  bool valid = false;       // false: no line above DC carries anything
  int fundamentalLine = 0;  // k of the fundamental
  double fundamentalHz = 0.0;
  double fundamentalDbv = kFloorDbv;
  int harmonicCount = 0;                      // harmonics 2 .. 10 below the last line
  std::vector<int> harmonicLines;             // their k, harmonic 2 first
  std::vector<double> harmonicDbv;            // their levels
  double thdRatio = 0.0;                      // sqrt(sum of their powers) / fundamental
  double thdDb = kFloorDbv;                   // 20 log10 thdRatio
  double sfdrDb = 0.0;                        // fundamental over the strongest other line, dB
  int spurLine = 0;                           // that line
  double noiseFloorDbv = kFloorDbv;           // median level of the other lines
  double dcVolts = 0.0;
};
SpectrumReadouts ReadSpectrum(const LineSpectrum& spectrum);
