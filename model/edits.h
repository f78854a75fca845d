#pragma once

struct Session;
struct Waveform;
class MessageBoxes;
class Toolkit;

// Values strictly inside this band around 0 V are stored as 0.0.
inline constexpr double NearZeroVolts = 0.004;
inline constexpr float MinAmplitudeVpp = 0.01f;
inline constexpr float MaxAmplitudeVpp = 10.0f;
inline constexpr float MinDcLevel = -5.0f;
inline constexpr float MaxDcLevel = 5.0f;

// 0.0 for a value strictly between -0.004 and +0.004 V, otherwise the value.
float ClampNearZero(float value);
// The value of one point after rescaling: the range minVolts .. minVolts+span
// maps onto 0 .. amplitudeVpp when unipolar, else onto -amplitudeVpp/2 ..
// +amplitudeVpp/2.
inline float ScaledPoint(float value, float minVolts, float span, float amplitudeVpp, bool unipolar) {
  const double scaled = (static_cast<double>(value) - minVolts) * amplitudeVpp / span;
  return static_cast<float>(unipolar ? scaled : scaled + amplitudeVpp * -0.5);
}

// Edits of the waveform in place, and the upkeep of its extremes.

// Sets minVolts, maxVolts (both clamped near zero) and isDc from the points.
// A constant waveform is DC: its extremes run from 0 V to its level and its
// amplitude becomes 0. A point count outside 8 .. 16300 is reported and
// changes nothing.
void RecomputeMinMax(Waveform& waveform, MessageBoxes& boxes);
void RecomputeMinMax(Session& session);
// After points were set one by one: the extremes recomputed and the
// amplitude taken from them (0 for DC).
void RecomputeExtremesAndAmplitude(Waveform& waveform, MessageBoxes& boxes);
void RecomputeExtremesAndAmplitude(Session& session);
// Rescales the points to amplitudeVpp (see ScaledPoint) under a progress
// meter, clears the one-shot unipolarScaling request and recomputes the
// extremes. Does nothing at all when the extremes are equal.
void ScaleToAmplitude(Waveform& waveform, Toolkit& toolkit);
void ScaleToAmplitude(Session& session);
// Asks for the peak-to-peak amplitude; true when a value was accepted (and
// stored in amplitudeVpp), false on Esc.
bool PromptAmplitude(Waveform& waveform, Toolkit& toolkit);
bool PromptAmplitude(Session& session);
// Asks for a start, a length and a level and sets those points to the level;
// the selection, when there is one, is offered as the start and the length.
// Esc at a prompt gives 0 there (a length of 0 sets nothing).
void SetSegmentDc(Session& session);
// Negates every point, recomputes the extremes and redraws the window.
void MirrorWaveform(Session& session);
// Empties the waveform: count, window, extremes, amplitude and offset to 0, the
// file name to "new.wav" and five blanks, the scale label reset, the status
// panel redrawn. Points and generator settings stay.
void ClearWaveform(Session& session);
