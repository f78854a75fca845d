#pragma once

#include <string>
#include <vector>

class Os;

// The points of the waveform file at path, read as File / Open reads them
// (a point count of 8 .. 16300, the settings, then the volts within
// -10 .. +10 V), for a command that puts them into the waveform; the
// settings are not used. Empty error on success, else why the file was
// refused, to follow its name.
struct WaveformPoints {
  std::vector<float> points;
  std::string error;
};
WaveformPoints ReadWaveformPoints(Os& os, const std::string& path);
