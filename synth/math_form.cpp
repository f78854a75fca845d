#include "synth/math_form.h"

#include "core/text_catalogue.h"

#include <utility>

namespace {

// Every entry of the form takes at most this many characters.
constexpr int kEntryLength = 5;


Form BuildMathForm() {
  FormDescription form;
  form.id = FormId::WaveformMath;
  form.title = FormTitle(form.id);
  form.width = 398;
  form.height = 288;
  form.fields = {
      OptionField("Sine", 'S', MathOperandGroup, {278, 60, 23, 20}),
      OptionField("Square", 'q', MathOperandGroup, {278, 83, 23, 19}),
      OptionField("Saw", 'w', MathOperandGroup, {278, 105, 23, 20}),
      OptionField("Triangle", 'T', MathOperandGroup, {278, 128, 23, 21}),
      OptionField("Exp", 'E', MathOperandGroup, {278, 152, 23, 20}),
      // Written with the point count each time the form opens.
      TextEntryField("Length", 'L', {300, 222, 40, 20}, kEntryLength, ""),
      TextEntryField("Starting Point", 'P', {300, 195, 40, 20}, kEntryLength, "0"),
      ExitButtonField("Okay", 'O', {13, 224, 54, 28}),
      ExitButtonField("Cancel", 'C', {85, 224, 55, 28}),
      OptionField("+", '+', MathOperatorGroup, {191, 67, 20, 20}, true),
      OptionField("-", '-', MathOperatorGroup, {191, 101, 20, 20}),
      OptionField("*", '*', MathOperatorGroup, {191, 136, 20, 20}),
      TextEntryField("Amplitude", 'A', {300, 249, 40, 21}, kEntryLength, "1.0"),
      OnOffField("Mirror", 'M', {9, 109, 20, 20}),
      OptionField("Constant", 'n', MathOperandGroup, {278, 37, 23, 20}, true),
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

}  // namespace

Form MakeMathForm() { return BuiltOnce<BuildMathForm>(); }
