#pragma once

#include "platform/form.h"

// Fields of the "Import CSV" form, in the toolkit's field order.
enum CsvFormItem {
  CsvItemTimeColumn = 0,
  CsvItemValueColumn = 1,
  CsvItemPoints = 2,
  CsvItemDecimalComma = 3,
  CsvItemOkay = 4,
  CsvItemCancel = 5,
};

// The form in its first state: columns chosen from the data (empty), as
// many points as rows (empty), decimal point.
Form MakeCsvForm();
