#pragma once

#include <complex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/text_catalogue.h"

// Filters over a run of points: Butterworth low-pass, high-pass and
// band-pass (the bilinear transform of the analog filter, its corner
// prewarped, so the response at the corner is -3 dB exactly), and smoothing
// by a centred moving average.

enum class FilterKind { LowPass, HighPass, BandPass, Smoothing };

inline constexpr int MinFilterOrder = 1;
inline constexpr int MaxFilterOrder = 8;

struct FilterRequest {
  FilterKind kind = FilterKind::LowPass;
  double corner = 0.0;       // Hz; the lower corner of a band-pass
  double upperCorner = 0.0;  // Hz; a band-pass's upper corner
  // Butterworth: the order of the filter (of each side of a band-pass);
  // smoothing: how many times the average runs.
  int order = 1;
  // The points as the record that repeats (the steady state: no start-up
  // transient, the filter's response applied to each line of the DFT),
  // else as one shot that starts from rest at 0 V.
  bool periodic = true;
};

// The box that says why the request cannot be applied to count points at
// sampleRate; none when it can. Corners lie above 0 and below half the sampling frequency,
// a band-pass's lower corner below its upper one.
std::optional<BoxContent> CheckFilter(const FilterRequest& request, int count, double sampleRate);

// The points of a moving average of a corner fc: the odd count nearest to
// sampleRate / fc (its first zero of response), at least 3.
int SmoothingLength(double corner, double sampleRate);

// One second-order section b0 + b1 z^-1 + b2 z^-2 over 1 + a1 z^-1 + a2 z^-2
// (a first-order one has b2 = a2 = 0).
struct Biquad {
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

// The sections of a Butterworth filter of the request (not smoothing).
std::vector<Biquad> ButterworthSections(const FilterRequest& request, double sampleRate);

// The response of the sections at a frequency.
std::complex<double> Response(const std::vector<Biquad>& sections, double hertz, double sampleRate);

// The filtered points. The request has passed CheckFilter.
std::vector<float> ApplyFilter(std::span<const float> points, double sampleRate, const FilterRequest& request);
