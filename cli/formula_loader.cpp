// zep-cli's EvaluateFormula: the formula module loaded on first use.

#include "cli/formula_module.h"
#include "cli/module_loader.h"

FormulaResult EvaluateFormula(const FormulaInput& input) {
  static const auto evaluate =
      reinterpret_cast<decltype(&ZepCliEvaluateFormula)>(LoadModuleEntry(kFormulaModule, "ZepCliEvaluateFormula"));
  FormulaResult result;
  evaluate(input, result);
  return result;
}
