#include "synth/process_forms.h"

#include "core/text_catalogue.h"

#include <utility>

namespace {

// The filter kinds and the options that stand for them.
constexpr OptionFor<FilterKind> kFilterKinds[] = {{FilterKind::LowPass, FilterItemLowPass},
                                       {FilterKind::HighPass, FilterItemHighPass},
                                       {FilterKind::BandPass, FilterItemBandPass},
                                       {FilterKind::Smoothing, FilterItemSmoothing}};

// Turns the option on and the other of its pair off.
void ChooseOneOfTwo(FormState& state, bool first, FieldId firstField, FieldId secondField) {
  state.SetOn(firstField, first);
  state.SetOn(secondField, !first);
}

}  // namespace

namespace {

Form BuildResampleForm() {
  FormDescription form;
  form.id = FormId::Resample;
  form.title = FormTitle(form.id);
  form.formText =
      "Points 8 .. 16300, band-limited. Periodic: the record as it repeats,\n"
      "by its DFT, so a line spectrum stays exact. One shot: libsamplerate's\n"
      "best sinc converter, for a capture that starts and ends.";
  form.fields = {
      TextEntryField(ResampleItemPoints, "Points", 'P', {}, 5, ""),
      OptionField(ResampleItemKeepDuration, "Keep duration (sampling frequency follows)", 'D', ResampleKeepGroup, {}, true),
      OptionField(ResampleItemKeepRate, "Keep sampling frequency (duration follows)", 'F', ResampleKeepGroup, {}),
      OptionField(ResampleItemPeriodic, "Periodic (DFT)", 'R', ResampleMethodGroup, {}, true),
      OptionField(ResampleItemOneShot, "One shot (sinc)", 'S', ResampleMethodGroup, {}),
      ExitButtonField(ResampleItemOkay, "Okay", 'O', {}),
      ExitButtonField(ResampleItemCancel, "Cancel", 'C', {}),
  };
  form.groups = {FormGroup{}, FormGroup{}};
  return MakeForm(std::move(form));
}

}  // namespace

Form MakeResampleForm() { return BuiltOnce<BuildResampleForm>(); }

namespace {

Form BuildFilterForm() {
  FormDescription form;
  form.id = FormId::Filter;
  form.title = FormTitle(form.id);
  form.formText =
      "Butterworth of the order (band-pass: a high-pass at the corner, then a\n"
      "low-pass at the upper corner), or a centred moving average whose first\n"
      "zero is the corner, run order times. Corners in Hz, below half the\n"
      "sampling frequency. Periodic: the record as it repeats, no start-up\n"
      "transient. One shot: from rest at 0 V.";
  form.fields = {
      OptionField(FilterItemLowPass, "Low-pass", 'L', FilterKindGroup, {}, true),
      OptionField(FilterItemHighPass, "High-pass", 'H', FilterKindGroup, {}),
      OptionField(FilterItemBandPass, "Band-pass", 'B', FilterKindGroup, {}),
      OptionField(FilterItemSmoothing, "Smoothing", 'M', FilterKindGroup, {}),
      TextEntryField(FilterItemCorner, "Corner", 'r', {}, 15, "1000"),
      TextEntryField(FilterItemUpperCorner, "Upper corner", 'U', {}, 15, ""),
      TextEntryField(FilterItemOrder, "Order", 'd', {}, 1, "2"),
      OptionField(FilterItemPeriodic, "Periodic", 'P', FilterModeGroup, {}, true),
      OptionField(FilterItemOneShot, "One shot", 'S', FilterModeGroup, {}),
      ExitButtonField(FilterItemOkay, "Okay", 'O', {}),
      ExitButtonField(FilterItemCancel, "Cancel", 'C', {}),
  };
  form.groups = {FormGroup{}, FormGroup{}};
  return MakeForm(std::move(form));
}

}  // namespace

Form MakeFilterForm() { return BuiltOnce<BuildFilterForm>(); }

namespace {

Form BuildNoiseForm() {
  FormDescription form;
  form.id = FormId::AddNoise;
  form.title = FormTitle(form.id);
  form.formText =
      "RMS in volts, 0 .. 5. The same seed gives the same noise on any\n"
      "machine; a seed is a whole number 0 .. 18446744073709551615.";
  form.fields = {
      OptionField(NoiseItemGaussian, "Gaussian", 'G', 0, {}, true),
      OptionField(NoiseItemUniform, "Uniform", 'U', 0, {}),
      TextEntryField(NoiseItemRms, "RMS", 'R', {}, 8, "0.05"),
      TextEntryField(NoiseItemSeed, "Seed", 'S', {}, 20, "1"),
      ExitButtonField(NoiseItemOkay, "Okay", 'O', {}),
      ExitButtonField(NoiseItemCancel, "Cancel", 'C', {}),
  };
  form.groups = {FormGroup{}};
  return MakeForm(std::move(form));
}

}  // namespace

Form MakeNoiseForm() { return BuiltOnce<BuildNoiseForm>(); }

ResampleFormValues ReadResampleForm(const Form& form) {
  const FormState& state = form.state;
  return {state.Text(ResampleItemPoints), state.On(ResampleItemKeepDuration), state.On(ResampleItemPeriodic)};
}

void ShowResampleForm(Form& form, const ResampleFormValues& values) {
  FormState& state = form.state;
  state.SetText(ResampleItemPoints, values.points);
  ChooseOneOfTwo(state, values.keepDuration, ResampleItemKeepDuration, ResampleItemKeepRate);
  ChooseOneOfTwo(state, values.periodic, ResampleItemPeriodic, ResampleItemOneShot);
}

FilterFormValues ReadFilterForm(const Form& form) {
  const FormState& state = form.state;
  FilterFormValues values;
  values.kind = ValueOn(state, kFilterKinds);
  values.corner = state.Text(FilterItemCorner);
  values.upperCorner = state.Text(FilterItemUpperCorner);
  values.order = state.Text(FilterItemOrder);
  values.periodic = state.On(FilterItemPeriodic);
  return values;
}

void ShowFilterForm(Form& form, const FilterFormValues& values) {
  FormState& state = form.state;
  ShowValue(state, kFilterKinds, values.kind);
  state.SetText(FilterItemCorner, values.corner);
  state.SetText(FilterItemUpperCorner, values.upperCorner);
  state.SetText(FilterItemOrder, values.order);
  ChooseOneOfTwo(state, values.periodic, FilterItemPeriodic, FilterItemOneShot);
}

NoiseFormValues ReadNoiseForm(const Form& form) {
  const FormState& state = form.state;
  return {state.On(NoiseItemGaussian) ? NoiseKind::Gaussian : NoiseKind::Uniform, state.Text(NoiseItemRms),
          state.Text(NoiseItemSeed)};
}

void ShowNoiseForm(Form& form, const NoiseFormValues& values) {
  FormState& state = form.state;
  ChooseOneOfTwo(state, values.kind == NoiseKind::Gaussian, NoiseItemGaussian, NoiseItemUniform);
  state.SetText(NoiseItemRms, values.rms);
  state.SetText(NoiseItemSeed, values.seed);
}
