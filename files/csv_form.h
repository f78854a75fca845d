#pragma once

#include <string>

#include "platform/form.h"

// Field ids of the "Import CSV" form, in the order it draws and reads them.
enum CsvFormItem {
  CsvItemTimeColumn = 0,
  CsvItemValueColumn = 1,
  CsvItemPoints = 2,
  CsvItemDecimalComma = 3,
  CsvItemBandLimited = 4,
  CsvItemFit = 5,
  CsvItemOkay = 6,
  CsvItemCancel = 7,
};

// The form in its first state: columns chosen from the data (empty), as
// many points as rows (empty), decimal point, linear resampling, values
// beyond +-5 V refused.
Form MakeCsvForm();

// What the form holds: the entries' texts as typed (the command checks
// them) and the three on/off options.
struct CsvFormValues {
  std::string timeColumn;
  std::string valueColumn;
  std::string points;
  bool decimalComma = false;
  bool bandLimited = false;
  bool fit = false;
  bool operator==(const CsvFormValues&) const = default;
};
CsvFormValues ReadCsvForm(const Form& form);
void ShowCsvForm(Form& form, const CsvFormValues& values);
