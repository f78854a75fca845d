#include "synth/math_operation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "synth/shape_fill.h"

MathShape MakeMathShape(MathOperand operand, float amplitude, int length, int pointCount, double b) {
  MathShape shape;
  shape.operand = operand;
  shape.amplitude = amplitude;
  shape.length = length;
  switch (operand) {
    case MathOperand::Constant:
    case MathOperand::Square:
      break;
    case MathOperand::Saw:
      shape.sawStep = static_cast<double>(amplitude) / (pointCount - 1);
      break;
    case MathOperand::Sine:
      if (length > 1) shape.angleStep = (ShapePi / (length - 1)) * 2.0;
      break;
    case MathOperand::Triangle: {
      shape.peak = std::min(static_cast<int>(length * 0.5 + 0.5), length - 1);
      // H = (L - 1) / 2 is held in single precision; the slope is not. A
      // range of one point has no falling part.
      const float half = static_cast<float>((length - 1) * 0.5);
      if (length > 1) shape.fallSlope = amplitude / static_cast<double>(half);
      break;
    }
    case MathOperand::Exp: {
      shape.b = b;
      double low = 0.0, high = 1.0;
      if (b < 0.0) {
        low = std::exp(b);
      } else if (b > 0.0) {
        low = 1.0;
        high = std::exp(b);
      }
      shape.expLow = low;
      // The span is held in single precision; the scale is not.
      const float span = static_cast<float>(std::fabs(high - low));
      shape.expScale = amplitude / static_cast<double>(span);
      break;
    }
  }
  return shape;
}

double OperandValue(const MathShape& shape, int k) {
  const double a = shape.amplitude;
  switch (shape.operand) {
    case MathOperand::Constant:
      return a;
    case MathOperand::Sine:
      if (shape.length == 1) return std::numeric_limits<double>::quiet_NaN();
      return 0.5 * a * std::sin(k * shape.angleStep);
    case MathOperand::Square:
      return k < shape.length / 2 ? -0.5 * a : 0.5 * a;
    case MathOperand::Saw:
      return k * shape.sawStep - 0.5 * a;
    case MathOperand::Triangle:
      if (k <= shape.peak) return k * (a / (shape.length * 0.5)) - 0.5 * a;
      return 0.5 * a - (k - shape.length * 0.5) * shape.fallSlope;
    case MathOperand::Exp:
      if (shape.length == 1) return std::numeric_limits<double>::quiet_NaN();
      return (std::exp(shape.b * k / (shape.length - 1)) - shape.expLow) * shape.expScale;
  }
  return 0.0;
}

int PassIndex(const MathShape& shape, int step) {
  if (shape.operand != MathOperand::Triangle || step <= shape.peak) return step;
  return shape.length - 1 - (step - shape.peak - 1);
}

float MathResult(MathOperator op, float point, double operand) {
  switch (op) {
    case MathOperator::Add: return static_cast<float>(point + operand);
    case MathOperator::Subtract: return static_cast<float>(point - operand);
    case MathOperator::Multiply: break;
  }
  return static_cast<float>(point * operand);
}

OperandBounds OperandSpan(MathOperand operand, float amplitude) {
  switch (operand) {
    case MathOperand::Exp: return {0.0f, amplitude};
    case MathOperand::Constant: return {amplitude, amplitude};
    default: break;
  }
  return {-0.5f * amplitude, 0.5f * amplitude};
}

bool PreCheckPasses(MathOperator op, float minVolts, float maxVolts, OperandBounds bounds) {
  const float limit = static_cast<float>(MathVoltLimit);
  switch (op) {
    case MathOperator::Add:
      return minVolts + bounds.low > -limit || maxVolts + bounds.high < limit;
    case MathOperator::Subtract:
      return minVolts + limit > bounds.low || maxVolts - limit < bounds.high;
    case MathOperator::Multiply:
      break;
  }
  return minVolts * bounds.low > -limit || maxVolts * bounds.high < limit;
}
