#include "synth/process_forms.h"

#include "core/text_catalogue.h"

#include <utility>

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
      TextEntryField("Points", 'P', {}, 5, ""),
      OptionField("Keep duration (sampling frequency follows)", 'D', ResampleKeepGroup, {}, true),
      OptionField("Keep sampling frequency (duration follows)", 'F', ResampleKeepGroup, {}),
      OptionField("Periodic (DFT)", 'R', ResampleMethodGroup, {}, true),
      OptionField("One shot (sinc)", 'S', ResampleMethodGroup, {}),
      ExitButtonField("Okay", 'O', {}),
      ExitButtonField("Cancel", 'C', {}),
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
      OptionField("Low-pass", 'L', FilterKindGroup, {}, true),
      OptionField("High-pass", 'H', FilterKindGroup, {}),
      OptionField("Band-pass", 'B', FilterKindGroup, {}),
      OptionField("Smoothing", 'M', FilterKindGroup, {}),
      TextEntryField("Corner", 'r', {}, 15, "1000"),
      TextEntryField("Upper corner", 'U', {}, 15, ""),
      TextEntryField("Order", 'd', {}, 1, "2"),
      OptionField("Periodic", 'P', FilterModeGroup, {}, true),
      OptionField("One shot", 'S', FilterModeGroup, {}),
      ExitButtonField("Okay", 'O', {}),
      ExitButtonField("Cancel", 'C', {}),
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
      OptionField("Gaussian", 'G', 0, {}, true),
      OptionField("Uniform", 'U', 0, {}),
      TextEntryField("RMS", 'R', {}, 8, "0.05"),
      TextEntryField("Seed", 'S', {}, 20, "1"),
      ExitButtonField("Okay", 'O', {}),
      ExitButtonField("Cancel", 'C', {}),
  };
  form.groups = {FormGroup{}};
  return MakeForm(std::move(form));
}

}  // namespace

Form MakeNoiseForm() { return BuiltOnce<BuildNoiseForm>(); }
