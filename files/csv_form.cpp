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
      TextEntryField(CsvItemTimeColumn, "Time Column", 'T', {}, 3, ""),
      TextEntryField(CsvItemValueColumn, "Volts Column", 'V', {}, 3, ""),
      TextEntryField(CsvItemPoints, "Points", 'P', {}, 5, ""),
      OnOffField(CsvItemDecimalComma, "Decimal comma (fields separated by ;)", 'D', {}),
      OnOffField(CsvItemBandLimited, "Band-limited resample (sinc)", 'B', {}),
      OnOffField(CsvItemFit, "Fit to +-5 V", 'F', {}),
      ExitButtonField(CsvItemOkay, "Okay", 'O', {}),
      ExitButtonField(CsvItemCancel, "Cancel", 'C', {}),
  };
  return MakeForm(std::move(form));
}

}  // namespace

Form MakeCsvForm() { return BuiltOnce<BuildCsvForm>(); }

CsvFormValues ReadCsvForm(const Form& form) {
  const FormState& state = form.state;
  return {state.Text(CsvItemTimeColumn), state.Text(CsvItemValueColumn), state.Text(CsvItemPoints),
          state.On(CsvItemDecimalComma),  state.On(CsvItemBandLimited),   state.On(CsvItemFit)};
}

void ShowCsvForm(Form& form, const CsvFormValues& values) {
  FormState& state = form.state;
  state.SetText(CsvItemTimeColumn, values.timeColumn);
  state.SetText(CsvItemValueColumn, values.valueColumn);
  state.SetText(CsvItemPoints, values.points);
  state.SetOn(CsvItemDecimalComma, values.decimalComma);
  state.SetOn(CsvItemBandLimited, values.bandLimited);
  state.SetOn(CsvItemFit, values.fit);
}
