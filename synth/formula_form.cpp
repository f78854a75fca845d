#include "synth/formula_form.h"

#include "core/text_catalogue.h"

#include <utility>

namespace {

Form BuildFormulaForm() {
  FormDescription form;
  form.id = FormId::Formula;
  form.title = FormTitle(form.id);
  form.formText =
      "x = i/n, i index, n points, t = i/sampling frequency, v volts now;\n"
      "square(u) saw(u) tri(u) pulse(u,duty), pi, e, sin, exp, log ...\n"
      "Amplitude in volts peak to peak, or the volts as computed;\n"
      "a range (Starting Point, Length) is computed as it comes.";
  form.fields = {
      TextEntryField(FormulaItemPoints, "Points", 'P', {}, 5, "1000"),
      TextEntryField(FormulaItemExpression, "Expression", 'E', {}, FormulaTextLength, "sin(2*pi*x)"),
      TextEntryField(FormulaItemAmplitude, "Amplitude", 'A', {}, 5, "2.0"),
      OnOffField(FormulaItemAsComputed, "As computed", 'm', {}),
      TextEntryField(FormulaItemStart, "Starting Point", 'S', {}, 5, ""),
      TextEntryField(FormulaItemLength, "Length", 'L', {}, 5, ""),
      ExitButtonField(FormulaItemOkay, "Okay", 'O', {}),
      ExitButtonField(FormulaItemCancel, "Cancel", 'C', {}),
  };
  return MakeForm(std::move(form));
}

}  // namespace

Form MakeFormulaForm() { return BuiltOnce<BuildFormulaForm>(); }

FormulaFormValues ReadFormulaForm(const Form& form) {
  const FormState& state = form.state;
  return {state.Text(FormulaItemPoints), state.Text(FormulaItemExpression), state.Text(FormulaItemAmplitude),
          state.On(FormulaItemAsComputed), state.Text(FormulaItemStart), state.Text(FormulaItemLength)};
}

void ShowFormulaForm(Form& form, const FormulaFormValues& values) {
  FormState& state = form.state;
  state.SetText(FormulaItemPoints, values.points);
  state.SetText(FormulaItemExpression, values.expression);
  state.SetText(FormulaItemAmplitude, values.amplitude);
  state.SetOn(FormulaItemAsComputed, values.asComputed);
  state.SetText(FormulaItemStart, values.start);
  state.SetText(FormulaItemLength, values.length);
}
