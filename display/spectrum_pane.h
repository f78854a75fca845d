#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/spectrum_lines.h"

class Graphics;

// What the user chose on the spectrum pane; it lasts for the run.
struct SpectrumPaneState {
  bool open = false;
  bool played = false;    // "as played" (the DAC codes) rather than "as composed"
  bool logAxis = false;   // a logarithmic frequency axis
  SpectrumWindow window = SpectrumWindow::Hann;  // for a selected range
  bool operator==(const SpectrumPaneState&) const = default;
};

// What the pane shows: the lines and their readouts, and the words that say
// what they are of.
struct SpectrumPicture {
  LineSpectrum spectrum;
  SpectrumReadouts readouts;
  bool played = false;
  bool logAxis = false;
  // "whole record, 1000 points, no window" or "points 100 .. 499, Hann window";
  // empty when there is no waveform.
  std::string extent;
  // The pane's keys are named on it (not on an exported picture).
  bool showKeys = true;
};

// The pane's geometry on a canvas of width x height with characters
// `advance` pixels wide: the plot area of the lines.
struct SpectrumPaneLayout {
  int width = 0;
  int height = 0;
  int advance = 8;
  int lineHeight = 16;
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
  int titleRows = 1;
  int readoutRows = 2;
  bool Fits() const { return right - left >= 40 && bottom - top >= 40; }
};
// The layout for the picture: its title and readouts flowed into the width,
// with a row kept for the line under the pointer.
SpectrumPaneLayout SpectrumLayoutFor(int width, int height, int advance, const SpectrumPicture& picture);

// The strongest line drawn in each pixel column of the plot area (left ..
// right), -1 for a column with none: what the pane draws and what the
// pointer reads.
std::vector<int> ColumnLines(const LineSpectrum& spectrum, const SpectrumPaneLayout& layout, bool logAxis);

// The line under the pointer at column x: the one drawn there, or else the
// nearest drawn within a character's width; none off the plot area.
std::optional<int> LineAtColumn(const std::vector<int>& columns, const SpectrumPaneLayout& layout, int x);

// The texts of the pane: the title's items ("Spectrum as composed", the
// extent, "linear axis", the keys) and the readouts' items ("Fundamental
// 5.000 kHz  +3.01 dBV", "THD -40.00 dB (1.0000 %)", "SFDR 40.00 dB",
// "Noise floor -150.0 dBV", "DC 0.0000 V"), and the line under the pointer.
std::vector<std::string> TitleItems(const SpectrumPicture& picture);
std::vector<std::string> ReadoutItems(const SpectrumPicture& picture);
std::string LineReadout(const SpectrumPicture& picture, int line);

// Items joined by three blanks into rows of at most `columns` characters;
// an item longer than a row has a row of its own.
std::vector<std::string> FlowItems(const std::vector<std::string>& items, int columns);

// "+3.01 dBV": a level with two decimals and its sign.
std::string DbvText(double dbv);

// Draws the whole pane on the graphics, the pointer's line (if any) in the
// readouts.
void DrawSpectrumPane(Graphics& graphics, int advance, const SpectrumPicture& picture, std::optional<int> pointerLine);
