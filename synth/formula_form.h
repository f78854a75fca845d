#pragma once

#include <string>

#include "platform/form.h"

// Field ids of the "Formula" form, in the order it draws and reads them.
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

// What the form holds: the entries' texts as typed (the command checks
// them) and "As computed".
struct FormulaFormValues {
  std::string points;
  std::string expression;
  std::string amplitude;
  bool asComputed = false;
  std::string start;
  std::string length;
  bool operator==(const FormulaFormValues&) const = default;
};
FormulaFormValues ReadFormulaForm(const Form& form);
void ShowFormulaForm(Form& form, const FormulaFormValues& values);
