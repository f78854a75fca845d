#include "synth/math_form.h"

#include <string>
#include <utility>

namespace {

FormField Field(FieldKind kind, const char* label, char hotKey, Box box) {
  FormField field;
  field.kind = kind;
  field.label = label;
  field.hotKey = hotKey;
  field.box = box;
  return field;
}

FormField Option(MathFormGroup group, const char* label, char hotKey, Box box, bool on = false) {
  FormField field = Field(FieldKind::Option, label, hotKey, box);
  field.group = group;
  field.initiallyOn = on;
  return field;
}

FormField Entry(const char* label, char hotKey, Box box, std::string text) {
  FormField field = Field(FieldKind::TextEntry, label, hotKey, box);
  field.maxLength = 5;
  field.initialText = std::move(text);
  return field;
}

}  // namespace

Form MakeMathForm() {
  FormDescription form;
  form.title = "Waveform Math";
  form.width = 398;
  form.height = 288;
  form.fields = {
      Option(MathOperandGroup, "Sine", 'S', {278, 60, 23, 20}),
      Option(MathOperandGroup, "Square", 'q', {278, 83, 23, 19}),
      Option(MathOperandGroup, "Saw", 'w', {278, 105, 23, 20}),
      Option(MathOperandGroup, "Triangle", 'T', {278, 128, 23, 21}),
      Option(MathOperandGroup, "Exp", 'E', {278, 152, 23, 20}),
      // Written with the point count each time the form opens.
      Entry("Length", 'L', {300, 222, 40, 20}, ""),
      Entry("Starting Point", 'P', {300, 195, 40, 20}, "0"),
      Field(FieldKind::ExitButton, "Okay", 'O', {13, 224, 54, 28}),
      Field(FieldKind::ExitButton, "Cancel", 'C', {85, 224, 55, 28}),
      Option(MathOperatorGroup, "+", '+', {191, 67, 20, 20}, true),
      Option(MathOperatorGroup, "-", '-', {191, 101, 20, 20}),
      Option(MathOperatorGroup, "*", '*', {191, 136, 20, 20}),
      Entry("Amplitude", 'A', {300, 249, 40, 21}, "1.0"),
      Field(FieldKind::OnOff, "Mirror", 'M', {9, 109, 20, 20}),
      Option(MathOperandGroup, "Constant", 'n', {278, 37, 23, 20}, true),
  };
  form.groups = {FormGroup{}, FormGroup{}};
  form.texts = {{95, 126, "Waveform"}, {346, 242, "Points"}, {346, 270, "Volts"}};
  // The double-lined box that stands for the waveform, and the lines from
  // its right end to the three operators.
  form.lines = {
      {95, 106, 159, 106}, {95, 110, 159, 110}, {95, 126, 158, 126}, {95, 130, 158, 130},
      {188, 77, 161, 114}, {189, 111, 162, 117}, {162, 120, 189, 145},
  };
  return MakeForm(std::move(form));
}
