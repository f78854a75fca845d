#pragma once

#include "platform/form.h"

// Fields of the "Import CSV" form, in the toolkit's field order.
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
