#pragma once

#include <cstdint>
#include <span>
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

// Values strictly inside this band around 0 V count as 0.0 at the extremes.
inline constexpr double NearZeroVolts = 0.004;

// 0.0 for a value strictly between -0.004 and +0.004 V, otherwise the value.
float ClampNearZero(float value);

// How an edit of the points leaves the nominal amplitude. Either way a
// waveform the edit leaves constant (DC) or empty gets the amplitude 0.
enum class NominalAmplitude {
  Kept,      // as it was: the amplitude the waveform was made for
  Measured,  // maxVolts - minVolts of the new points
};

// What the waveform is: the used points, their extremes, the nominal
// amplitude and the generator settings that travel with them. The points
// change only through the operations below, which keep the extremes and
// the DC flag those of the points.
//
// minVolts and maxVolts are the lowest and the highest point, each 0.0
// within the near-zero band. A constant waveform is DC: its extremes run
// from 0 V to its level (both 0 for a level of 0 V). No points: extremes 0,
// the DC flag as it was.
//
// The undo history keeps copies of it, so a field added here is undone with
// the rest.
class WaveformContent {
 public:
  float offsetVolts = 0.0f;
  float sampleRate = 40000000.0f;
  std::int16_t triggerSource = TriggerLine;
  double triggerRate = 1000.0;
  std::string fileName = "new.wav";
  // One-shot request: the next amplitude scaling maps the points onto
  // 0 .. amplitudeVpp instead of centring them on 0 V.
  bool unipolarScaling = false;

  const std::vector<float>& points() const { return points_; }
  std::int16_t pointCount() const { return static_cast<std::int16_t>(points_.size()); }
  float minVolts() const { return minVolts_; }
  float maxVolts() const { return maxVolts_; }
  // The peak-to-peak amplitude the waveform was asked for or measured at;
  // not always maxVolts - minVolts (a generator's points reach it up to
  // float rounding, waveform math keeps it).
  float amplitudeVpp() const { return amplitudeVpp_; }
  bool isDc() const { return isDc_; }
  // The amplitude the extremes give: maxVolts - minVolts, 0 for DC.
  float MeasuredAmplitude() const { return isDc_ ? 0.0f : maxVolts_ - minVolts_; }

  // New points.
  void SetPoints(std::vector<float> points, NominalAmplitude amplitude);
  // The points changed in place by change(std::span<float>).
  template <typename Change>
  void ChangePoints(Change&& change, NominalAmplitude amplitude) {
    change(std::span<float>(points_));
    Refresh(amplitude);
  }
  // Count points: the first ones kept, the new ones 0 V. The amplitude is
  // left as it is (a generator asks the count before the amplitude).
  void Resize(int count);
  // The amplitude asked for, which the next scaling stretches the points to.
  void SetAmplitude(float amplitudeVpp) { amplitudeVpp_ = amplitudeVpp; }

  bool operator==(const WaveformContent&) const = default;

 private:
  void RefreshExtremes();
  void Refresh(NominalAmplitude amplitude);

  std::vector<float> points_;
  float minVolts_ = 0.0f;
  float maxVolts_ = 0.0f;
  float amplitudeVpp_ = 0.0f;
  bool isDc_ = false;
};

// The one edited waveform (how the plot shows it is the view's: ViewWindow).
struct Waveform : WaveformContent {};
