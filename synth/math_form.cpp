#include "synth/math_form.h"

#include "core/text_catalogue.h"

#include <utility>

namespace {

// Each choice and the option that stands for it.
constexpr OptionFor<MathOperand> kOperands[] = {
    {MathOperand::Constant, MathItemConstant}, {MathOperand::Sine, MathItemSine},
    {MathOperand::Square, MathItemSquare},     {MathOperand::Saw, MathItemSaw},
    {MathOperand::Triangle, MathItemTriangle}, {MathOperand::Exp, MathItemExp},
};
constexpr OptionFor<MathOperator> kOperators[] = {
    {MathOperator::Add, MathItemAdd}, {MathOperator::Subtract, MathItemSubtract}, {MathOperator::Multiply, MathItemMultiply}};

// Every entry of the form takes at most this many characters.
constexpr int kEntryLength = 5;


Form BuildMathForm() {
  FormDescription form;
  form.id = FormId::WaveformMath;
  form.title = FormTitle(form.id);
  form.width = 398;
  form.height = 288;
  form.fields = {
      OptionField(MathItemSine, "Sine", 'S', MathOperandGroup, {278, 60, 23, 20}),
      OptionField(MathItemSquare, "Square", 'q', MathOperandGroup, {278, 83, 23, 19}),
      OptionField(MathItemSaw, "Saw", 'w', MathOperandGroup, {278, 105, 23, 20}),
      OptionField(MathItemTriangle, "Triangle", 'T', MathOperandGroup, {278, 128, 23, 21}),
      OptionField(MathItemExp, "Exp", 'E', MathOperandGroup, {278, 152, 23, 20}),
      // Written with the point count each time the form opens.
      TextEntryField(MathItemLength, "Length", 'L', {300, 222, 40, 20}, kEntryLength, ""),
      TextEntryField(MathItemStart, "Starting Point", 'P', {300, 195, 40, 20}, kEntryLength, "0"),
      ExitButtonField(MathItemOkay, "Okay", 'O', {13, 224, 54, 28}),
      ExitButtonField(MathItemCancel, "Cancel", 'C', {85, 224, 55, 28}),
      OptionField(MathItemAdd, "+", '+', MathOperatorGroup, {191, 67, 20, 20}, true),
      OptionField(MathItemSubtract, "-", '-', MathOperatorGroup, {191, 101, 20, 20}),
      OptionField(MathItemMultiply, "*", '*', MathOperatorGroup, {191, 136, 20, 20}),
      TextEntryField(MathItemAmplitude, "Amplitude", 'A', {300, 249, 40, 21}, kEntryLength, "1.0"),
      OnOffField(MathItemMirror, "Mirror", 'M', {9, 109, 20, 20}),
      OptionField(MathItemConstant, "Constant", 'n', MathOperandGroup, {278, 37, 23, 20}, true),
  };
  // As the picture reads: the waveform's Mirror, the operators, the
  // operands, the entries under them, the buttons.
  form.tabOrder = {MathItemMirror, MathItemAdd,      MathItemSubtract, MathItemMultiply, MathItemConstant,
                   MathItemSine,   MathItemSquare,   MathItemSaw,      MathItemTriangle, MathItemExp,
                   MathItemStart,  MathItemLength,   MathItemAmplitude, MathItemOkay,    MathItemCancel};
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

MathFormValues ReadMathForm(const Form& form) {
  const FormState& state = form.state;
  MathFormValues values;
  values.operand = ValueOn(state, kOperands);
  values.op = ValueOn(state, kOperators);
  values.mirror = state.On(MathItemMirror);
  values.amplitude = state.Text(MathItemAmplitude);
  values.start = state.Text(MathItemStart);
  values.length = state.Text(MathItemLength);
  return values;
}

void ShowMathForm(Form& form, const MathFormValues& values) {
  FormState& state = form.state;
  ShowValue(state, kOperands, values.operand);
  ShowValue(state, kOperators, values.op);
  state.SetOn(MathItemMirror, values.mirror);
  state.SetText(MathItemAmplitude, values.amplitude);
  state.SetText(MathItemStart, values.start);
  state.SetText(MathItemLength, values.length);
}
