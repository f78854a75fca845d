#pragma once

#include <string>

#include "platform/form.h"
#include "synth/math_operation.h"

// Field ids of the "Waveform Math" form (drawn in this order).
enum MathFormItem {
  MathItemSine = 0,
  MathItemSquare = 1,
  MathItemSaw = 2,
  MathItemTriangle = 3,
  MathItemExp = 4,
  MathItemLength = 5,
  MathItemStart = 6,
  MathItemOkay = 7,
  MathItemCancel = 8,
  MathItemAdd = 9,
  MathItemSubtract = 10,
  MathItemMultiply = 11,
  MathItemAmplitude = 12,
  MathItemMirror = 13,
  MathItemConstant = 14,
};

// Option groups of the form; exactly one option of each is on.
enum MathFormGroup { MathOperandGroup = 0, MathOperatorGroup = 1 };

// The form in its first state: "Constant" and "+" on, Starting Point "0",
// Amplitude "1.0", Mirror off.
Form MakeMathForm();

// What the form holds: the operand and operator chosen, Mirror, and the
// entries' texts as typed (the command checks them).
struct MathFormValues {
  MathOperand operand = MathOperand::Constant;
  MathOperator op = MathOperator::Add;
  bool mirror = false;
  std::string amplitude;
  std::string start;
  std::string length;
  bool operator==(const MathFormValues&) const = default;
};
MathFormValues ReadMathForm(const Form& form);
void ShowMathForm(Form& form, const MathFormValues& values);
