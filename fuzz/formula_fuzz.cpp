// Feeds arbitrary bytes to the formula evaluator as an expression over a
// short waveform: every result is a refusal or one finite single-precision
// value for each point asked for.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "synth/formula.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string expression(reinterpret_cast<const char*>(data), size);
  const std::vector<float> current{0.5f, -1.0f, 2.0f};
  const FormulaResult result = EvaluateFormula({expression, 16, 1000.0, current, 3, 9});
  if (result.error.empty()) {
    if (result.values.size() != 9) std::abort();
    for (float value : result.values) {
      if (!std::isfinite(value)) std::abort();
    }
  } else if (!result.values.empty()) {
    std::abort();
  }
  return 0;
}
