#pragma once

// The arithmetic of the waveform math: the operand shapes stretched over a
// range, the results of the three operators and the checks on them.

enum class MathOperator { Add, Subtract, Multiply };
enum class MathOperand { Constant, Sine, Square, Saw, Triangle, Exp };

// Every result must lie within -MathVoltLimit .. +MathVoltLimit volts.
inline constexpr double MathVoltLimit = 5.0;
// A waveform spanning less than this after the math is set to 0 V.
inline constexpr double FlatResultThreshold = 0.0098;

// An operand stretched over a range of `length` points, with the constants
// its values are computed from. They are doubles: only the Triangle's H
// and the Exp's span are rounded to single precision on the way.
struct MathShape {
  MathOperand operand = MathOperand::Constant;
  float amplitude = 0.0f;
  int length = 0;
  // Saw: the step per point, set by the whole waveform's point count.
  double sawStep = 0.0;
  // Sine: the angle per point, one period over the range.
  double angleStep = 0.0;
  // Triangle: the last point of the rising part and the falling slope.
  int peak = 0;
  double fallSlope = 0.0;
  // Exp: b of exp(bt), the value subtracted and the scale onto 0 .. A.
  double b = 0.0;
  double expLow = 0.0;
  double expScale = 0.0;
};

// The shape for a range of `length` points of a waveform of pointCount
// points; b is used by Exp only.
MathShape MakeMathShape(MathOperand operand, float amplitude, int length, int pointCount, double b);

// The operand's value at point k of the range, 0 <= k < length. Sine and
// Exp have no value over a range of one point (NaN).
double OperandValue(const MathShape& shape, int k);

// The point of the range visited at step i of a pass: ascending, except for
// Triangle, whose falling part is visited from the end of the range back.
int PassIndex(const MathShape& shape, int step);

// The point's new value, rounded to single precision.
float MathResult(MathOperator op, float point, double operand);

// The values an operand is taken to span, for the check before a pass.
struct OperandBounds {
  float low = 0.0f;
  float high = 0.0f;
};
OperandBounds OperandSpan(MathOperand operand, float amplitude);

// The rough check before the passes: the operation goes on when either end
// of the waveform's extremes stays within the limits with the operand's
// bounds; the check of every result then decides.
bool PreCheckPasses(MathOperator op, float minVolts, float maxVolts, OperandBounds bounds);
