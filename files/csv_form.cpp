#include "files/csv_form.h"

#include "core/text_catalogue.h"

#include <utility>

namespace {

Form BuildCsvForm() {
  FormDescription form;
  form.id = FormId::ImportCsv;
  form.title = FormTitle(form.id);
  form.formText =
      "Columns from 1; empty: the times in the first column of numbers,\n"
      "the volts in the next. Points empty: one a row, resampled evenly\n"
      "in time; the sampling frequency comes from the times. Band-limited:\n"
      "the sinc converter takes the rows to the Points (a capture's 20000\n"
      "rows to 16300). Fit: a capture beyond +-5 V is scaled to fit.";
  form.fields = {
      TextEntryField("Time Column", 'T', {}, 3, ""),
      TextEntryField("Volts Column", 'V', {}, 3, ""),
      TextEntryField("Points", 'P', {}, 5, ""),
      OnOffField("Decimal comma (fields separated by ;)", 'D', {}),
      OnOffField("Band-limited resample (sinc)", 'B', {}),
      OnOffField("Fit to +-5 V", 'F', {}),
      ExitButtonField("Okay", 'O', {}),
      ExitButtonField("Cancel", 'C', {}),
  };
  return MakeForm(std::move(form));
}

}  // namespace

Form MakeCsvForm() { return BuiltOnce<BuildCsvForm>(); }
