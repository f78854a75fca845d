#pragma once

#include <span>
#include <string>
#include <vector>

// Waveforms from an expression typed by the user, evaluated for each point
// in double precision, runs of consecutive points on threads of their own
// for a large waveform (the values are those of one run in order). Variables: x = i / N (0 <= x < 1), i (the index), n
// (N), t = i / the sampling frequency in seconds, v (the current waveform's
// point i in volts, 0 past its count); constants pi and e; the usual
// functions and square, saw, tri and pulse of one period per unit.
struct FormulaInput {
  std::string expression;
  int count = 0;                  // N, the points of the waveform made
  double sampleRate = 1.0;        // for t
  std::span<const float> current;  // v: the points of the waveform now
  int start = 0;                  // the points evaluated: start .. start+length-1
  int length = 0;
  int threads = 0;                // 0: as many as pay off; else this many
};

// The values of the points start .. start+length-1, or why there are none:
// the expression does not parse (message and position), or a point is not
// a finite number once stored as single precision (its index).
struct FormulaResult {
  std::vector<float> values;
  std::string error;
};

FormulaResult EvaluateFormula(const FormulaInput& input);

// The periodic shapes the expressions may use, one period per unit of u:
// with frac(u) = u - floor(u), square 1 while frac(u) < 0.5 else -1, saw
// 2 frac(u) - 1, tri 1 - 4 |frac(u) - 0.5|, pulse 1 while frac(u) < duty
// else -1.
double SquareWave(double u);
double SawWave(double u);
double TriangleWave(double u);
double PulseWave(double u, double duty);
