#pragma once

#include "platform/form.h"

// Fields of the "Formula" form, in the toolkit's field order.
enum FormulaFormItem {
  FormulaItemPoints = 0,
  FormulaItemExpression = 1,
  FormulaItemAmplitude = 2,
  FormulaItemAsComputed = 3,
  FormulaItemStart = 4,
  FormulaItemLength = 5,
  FormulaItemOkay = 6,
  FormulaItemCancel = 7,
};

// Longest expression the form takes.
inline constexpr int FormulaTextLength = 200;

// The form in its first state: 1000 points, a sine of one period, 2 V peak
// to peak, no range (Starting Point and Length empty: the whole waveform).
Form MakeFormulaForm();
