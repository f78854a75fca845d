#pragma once

#include <string>

#include "platform/form.h"
#include "synth/filters.h"
#include "synth/noise.h"

// The forms of the Process menu; each enum gives a form's field ids, in
// the order it draws and reads them.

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

// What each form holds: its choices, and the entries' texts as typed (the
// commands check them).
struct ResampleFormValues {
  std::string points;
  bool keepDuration = true;  // else the sampling frequency is kept
  bool periodic = true;      // else one shot
  bool operator==(const ResampleFormValues&) const = default;
};
ResampleFormValues ReadResampleForm(const Form& form);
void ShowResampleForm(Form& form, const ResampleFormValues& values);

struct FilterFormValues {
  FilterKind kind = FilterKind::LowPass;
  std::string corner;
  std::string upperCorner;
  std::string order;
  bool periodic = true;  // else one shot
  bool operator==(const FilterFormValues&) const = default;
};
FilterFormValues ReadFilterForm(const Form& form);
void ShowFilterForm(Form& form, const FilterFormValues& values);

struct NoiseFormValues {
  NoiseKind kind = NoiseKind::Gaussian;
  std::string rms;
  std::string seed;
  bool operator==(const NoiseFormValues&) const = default;
};
NoiseFormValues ReadNoiseForm(const Form& form);
void ShowNoiseForm(Form& form, const NoiseFormValues& values);
