#pragma once

#include "platform/form.h"

// Fields of the "Waveform Math" form, in the toolkit's field order.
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
