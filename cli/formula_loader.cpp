// zep-cli's EvaluateFormula: the formula module loaded on first use, from the
// program's run path as the plot module is.

#include <dlfcn.h>

#include <string>

#include "cli/cli_run.h"
#include "cli/formula_module.h"

FormulaResult EvaluateFormula(const FormulaInput& input) {
  static const auto evaluate = [] {
    void* module = dlopen(kFormulaModule, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) Fail(std::string("the formula module cannot be loaded: ") + dlerror());
    const auto entry = reinterpret_cast<decltype(&ZepCliEvaluateFormula)>(dlsym(module, "ZepCliEvaluateFormula"));
    if (entry == nullptr) Fail(std::string(kFormulaModule) + " has no ZepCliEvaluateFormula");
    return entry;
  }();
  FormulaResult result;
  evaluate(input, result);
  return result;
}
