// The editor's EvaluateFormula: the evaluator with muparser is zep-cli's
// formula module (libzep-cli-formula.so), opened the first time a formula is
// evaluated, so that the editor starts without loading muparser.
#include <cstdio>
#include <string>

#include "platform/control_text.h"
#include "platform/shared_library.h"
#include "synth/formula.h"

namespace {

constexpr char kModule[] = "libzep-cli-formula.so";
using Evaluate = void (*)(const FormulaInput&, FormulaResult&);

struct FormulaModule {
  FormulaModule() {
    // Installed in ../lib/zep from the program; in the build tree beside
    // zep-cli, in cli/.
    const std::string directory = ProgramDirectory();
    if (library.Open({directory + "/../lib/zep/" + kModule, directory + "/cli/" + kModule})) {
      library.Find("ZepCliEvaluateFormula", evaluate);
    }
    // The loader's reasons are too long for a box; they go to the terminal.
    if (evaluate == nullptr) {
      std::fprintf(stderr, "zep: %s\n",
                   EscapeControls(library.IsOpen() ? library.Name() + " has no ZepCliEvaluateFormula"
                                                   : library.FailureText()).c_str());
    }
  }
  SharedLibrary library;
  Evaluate evaluate = nullptr;
};

}  // namespace

FormulaResult EvaluateFormula(const FormulaInput& input) {
  static const FormulaModule module;
  FormulaResult result;
  if (module.evaluate == nullptr) {
    result.error = std::string(kModule) + " cannot be loaded.";
    return result;
  }
  module.evaluate(input, result);
  return result;
}
