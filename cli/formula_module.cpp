#include "cli/formula_module.h"

extern "C" __attribute__((visibility("default"))) void ZepCliEvaluateFormula(const FormulaInput& input,
                                                                             FormulaResult& result) {
  result = EvaluateFormula(input);
}
