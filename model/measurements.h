#pragma once

// What a scope's measurements say about a run of points sampled at
// sampleRate: the extremes, the mean and RMS, the fundamental and the first
// edges. A value that does not exist for these points (no edge, no
// fundamental in a constant record) is NaN.
struct Measurements {
  int count = 0;
  double minimum = 0.0;
  double maximum = 0.0;
  double peakToPeak = 0.0;  // maximum - minimum
  double mean = 0.0;        // the DC level: the sum over the count
  double rms = 0.0;         // sqrt(mean of v^2)
  double acRms = 0.0;       // sqrt(mean of (v - mean)^2)
  double crestFactor = 0.0; // max(|minimum|, |maximum|) / rms
  double duration = 0.0;    // count / sampleRate: the time the points take as the record repeats
  double frequency = 0.0;   // k * sampleRate / count for the strongest DFT line k >= 1
  double period = 0.0;      // 1 / frequency
  double riseTime = 0.0;    // the first rise from 10 % to 90 % of minimum .. maximum
  double fallTime = 0.0;    // the first fall from 90 % to 10 %
  double dutyCycle = 0.0;   // the share of points above the middle (minimum + maximum) / 2
};
