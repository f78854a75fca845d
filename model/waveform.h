#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int MaxPoints = 16300;
inline constexpr int MinPoints = 8;
// The sample and internal trigger rates the generator takes, in Hz.
inline constexpr double LowestSampleRate = 0.001;
inline constexpr double HighestSampleRate = 40000000.0;
inline constexpr double LowestTriggerRate = 0.001;
inline constexpr double HighestTriggerRate = 10000.0;
// Room for the file name shown in the status panel.
inline constexpr int MaxFileNameLength = 40;

// TriggerSource values: the third number of a waveform file and the choice of
// the trigger-source form.
enum TriggerSourceValue : std::int16_t {
  TriggerLine = 0,
  TriggerPcMouse = 1,
  TriggerInternal = 2,
  TriggerExternalPositive = 3,
  TriggerExternalNegative = 4,
  TriggerKeypad = 5,
  TriggerNone = 6,
};

// What the waveform is: the used points and the generator settings that
// travel with them. The undo history keeps copies of it, so a field added
// here is undone with the rest.
struct WaveformContent {
  std::vector<float> points;  // the used points, pointCount() of them
  float minVolts = 0.0f;
  float maxVolts = 0.0f;
  float amplitudeVpp = 0.0f;
  std::int16_t isDc = 0;
  float offsetVolts = 0.0f;
  float sampleRate = 40000000.0f;
  std::int16_t triggerSource = TriggerLine;
  double triggerRate = 1000.0;
  std::string fileName = "new.wav";
  std::int16_t unipolarScaling = 0;

  std::int16_t pointCount() const { return static_cast<std::int16_t>(points.size()); }
  bool operator==(const WaveformContent&) const = default;
};

// The one edited waveform (how the plot shows it is the view's: ViewWindow).
struct Waveform : WaveformContent {};
