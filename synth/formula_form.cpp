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
      TextEntryField("Points", 'P', {}, 5, "1000"),
      TextEntryField("Expression", 'E', {}, FormulaTextLength, "sin(2*pi*x)"),
      TextEntryField("Amplitude", 'A', {}, 5, "2.0"),
      OnOffField("As computed", 'm', {}),
      TextEntryField("Starting Point", 'S', {}, 5, ""),
      TextEntryField("Length", 'L', {}, 5, ""),
      ExitButtonField("Okay", 'O', {}),
      ExitButtonField("Cancel", 'C', {}),
  };
  return MakeForm(std::move(form));
}

}  // namespace

Form MakeFormulaForm() { return BuiltOnce<BuildFormulaForm>(); }
