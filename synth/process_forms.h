#pragma once

#include "platform/form.h"

// The forms of the Process menu, in the toolkit's field order.

enum ResampleFormItem {
  ResampleItemPoints = 0,
  ResampleItemKeepDuration = 1,
  ResampleItemKeepRate = 2,
  ResampleItemPeriodic = 3,
  ResampleItemOneShot = 4,
  ResampleItemOkay = 5,
  ResampleItemCancel = 6,
};
enum ResampleFormGroup { ResampleKeepGroup = 0, ResampleMethodGroup = 1 };

enum FilterFormItem {
  FilterItemLowPass = 0,
  FilterItemHighPass = 1,
  FilterItemBandPass = 2,
  FilterItemSmoothing = 3,
  FilterItemCorner = 4,
  FilterItemUpperCorner = 5,
  FilterItemOrder = 6,
  FilterItemPeriodic = 7,
  FilterItemOneShot = 8,
  FilterItemOkay = 9,
  FilterItemCancel = 10,
};
enum FilterFormGroup { FilterKindGroup = 0, FilterModeGroup = 1 };

enum NoiseFormItem {
  NoiseItemGaussian = 0,
  NoiseItemUniform = 1,
  NoiseItemRms = 2,
  NoiseItemSeed = 3,
  NoiseItemOkay = 4,
  NoiseItemCancel = 5,
};

// Each form in its first state; SynthState keeps their states between uses.
Form MakeResampleForm();
Form MakeFilterForm();
Form MakeNoiseForm();
