#pragma once

#include "model/point_range.h"
#include "model/waveform.h"

class Toolkit;
class WaveformView;

inline constexpr float MinAmplitudeVpp = 0.01f;
inline constexpr float MaxAmplitudeVpp = 10.0f;
inline constexpr float MinDcLevel = -5.0f;
inline constexpr float MaxDcLevel = 5.0f;

// The value of one point after rescaling: the range minVolts .. minVolts+span
// maps onto 0 .. amplitudeVpp when unipolar, else onto -amplitudeVpp/2 ..
// +amplitudeVpp/2.
inline float ScaledPoint(float value, float minVolts, float span, float amplitudeVpp, bool unipolar) {
  const double scaled = (static_cast<double>(value) - minVolts) * amplitudeVpp / span;
  return static_cast<float>(unipolar ? scaled : scaled + amplitudeVpp * -0.5);
}

// Edits of the waveform in place.

// Rescales the points to amplitudeVpp (see ScaledPoint) under a progress
// meter and clears the one-shot unipolarScaling request; the amplitude is
// kept. Does nothing at all when the extremes are equal.
void ScaleToAmplitude(Waveform& waveform, Toolkit& toolkit);
// Asks for the peak-to-peak amplitude; true when a value was accepted (and
// stored as the waveform's amplitude), false on Esc.
bool PromptAmplitude(Waveform& waveform, Toolkit& toolkit);
// Asks for a start, a length and a level and sets those points to the level;
// the amplitude becomes the span of the result. The selection, when there
// is one, is offered as the start and the length. Esc at a prompt gives 0
// there (a length of 0 sets nothing).
void SetSegmentDc(Waveform& waveform, Toolkit& toolkit, const PointRange& selection);
// Negates every point; the amplitude is kept.
void MirrorWaveform(Waveform& waveform);
// Empties the waveform: no points, extremes, amplitude and offset 0, the
// file name "new.wav" and five blanks; the view shows the empty plot (no
// window). The generator settings and the DC flag stay.
void ClearWaveform(Waveform& waveform, WaveformView& view);
