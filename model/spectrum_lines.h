#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// The spectrum of a record that the generator repeats: lines at
// k * sampleRate / n for k = 0 .. n/2, each the RMS volts of that line of the
// record's DFT. A whole record repeats exactly, so it needs no window; a
// part of one (a selection) is weighted by a window first.

enum class SpectrumWindow { Rectangular, Hann, BlackmanHarris, FlatTop };
inline constexpr SpectrumWindow kSpectrumWindows[] = {SpectrumWindow::Rectangular, SpectrumWindow::Hann,
                                                      SpectrumWindow::BlackmanHarris, SpectrumWindow::FlatTop};

struct LineSpectrum {
  double lineSpacing = 0.0;  // Hz between lines: sampleRate / n
  SpectrumWindow window = SpectrumWindow::Rectangular;
  // The noise bandwidth of the window in lines: 1 for none, 1.5 for Hann.
  double noiseBandwidth = 1.0;
  std::vector<double> rms;  // volts RMS of line k, k = 0 .. n/2
};

// Volts RMS as dBV: 20 log10 (volts / 1 V), never below kFloorDbv (a line
// of nothing at all).
inline constexpr double kFloorDbv = -300.0;
inline double Dbv(double voltsRms) {
  if (!(voltsRms > 0.0)) return kFloorDbv;
  return std::max(kFloorDbv, 20.0 * std::log10(voltsRms));
}

// What a spectrum analyser reads from the lines (ReadSpectrum tells how).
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
