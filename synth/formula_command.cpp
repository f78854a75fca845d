#include "synth/formula_command.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "core/number_entry.h"
#include "core/text_catalogue.h"
#include "core/text_format.h"
#include "model/edits.h"
#include "model/waveform.h"
#include "model/waveform_view.h"
#include "platform/toolkit.h"
#include "synth/formula.h"
#include "synth/formula_form.h"
#include "synth/synth_state.h"

namespace {

// What an accepted form asks for.
struct FormulaRequest {
  int count = 0;
  std::string expression;
  bool scaled = false;
  float amplitudeVpp = 0.0f;
  int start = 0;
  int length = 0;
};

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

bool Accepted(EntryCheck check) { return check == EntryCheck::Accepted; }

// Reads the numbers in the order of the form, each check showing its own
// note; nothing when one was refused.
std::optional<FormulaRequest> CheckFormulaValues(const FormulaFormValues& values, Toolkit& toolkit) {
  FormulaRequest request;
  std::int16_t number = 0;
  if (!Accepted(CheckIntegerText(toolkit, values.points, MinPoints, MaxPoints, number))) return std::nullopt;
  request.count = number;
  request.expression = values.expression;
  const std::int16_t lastIndex = static_cast<std::int16_t>(request.count - 1);
  if (!IsBlank(values.start)) {
    if (!Accepted(CheckIntegerText(toolkit, values.start, 0, lastIndex, number))) return std::nullopt;
    request.start = number;
  }
  request.length = request.count - request.start;
  if (!IsBlank(values.length)) {
    const std::int16_t longest = static_cast<std::int16_t>(request.length);
    if (!Accepted(CheckIntegerText(toolkit, values.length, 1, longest, number))) return std::nullopt;
    request.length = number;
  }
  const bool whole = request.start == 0 && request.length == request.count;
  request.scaled = whole && !values.asComputed;
  if (request.scaled &&
      !Accepted(CheckRealText(toolkit, values.amplitude, MinAmplitudeVpp, MaxAmplitudeVpp, request.amplitudeVpp))) {
    return std::nullopt;
  }
  return request;
}

// The volts a formula computes as they come may take.
constexpr float kLowestVolts = -5.0f;
constexpr float kHighestVolts = 5.0f;

// The first value outside -5 .. +5 V, refused with a note.
bool ValuesWithinLimits(Toolkit& toolkit, const std::vector<float>& values, int start) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (values[k] >= kLowestVolts && values[k] <= kHighestVolts) continue;
    ShowBox(toolkit, BoxOf(BoxId::FormulaPointOutside, {std::to_string(start + static_cast<int>(k)),
                                                         Format("%.4f", static_cast<double>(values[k]))}));
    return false;
  }
  return true;
}

// Evaluates and, when every value is accepted, writes the waveform.
bool ApplyFormula(Waveform& waveform, const SynthTools& tools, const FormulaRequest& request) {
  Toolkit& toolkit = tools.toolkit;
  const FormulaResult result =
      EvaluateFormula({request.expression, request.count, waveform.sampleRate,
                       std::span<const float>(waveform.points()),
                       request.start, request.length});
  if (!result.error.empty()) {
    ShowBox(toolkit, BoxOf(BoxId::FormulaRefused, {result.error}));
    return false;
  }
  if (!request.scaled && !ValuesWithinLimits(toolkit, result.values, request.start)) return false;
  tools.view.EraseTrace();
  // Points past the old count were 0 V for the formula, and stay so
  // outside the range.
  std::vector<float> points = waveform.points();
  points.resize(static_cast<std::size_t>(request.count), 0.0f);
  std::copy(result.values.begin(), result.values.end(), points.begin() + request.start);
  waveform.SetPoints(std::move(points), NominalAmplitude::Measured);
  if (request.scaled) {
    waveform.SetAmplitude(request.amplitudeVpp);
    ScaleToAmplitude(waveform, toolkit);
  }
  return true;
}

}  // namespace

void MakeFormula(Waveform& waveform, SynthState& synth, const SynthTools& tools) {
  Toolkit& toolkit = tools.toolkit;
  Form& form = synth.formulaForm;
  // The old trace stays in sight while the form runs; it goes before the
  // points change.
  if (waveform.pointCount() != 0) {
    FormulaFormValues shown = ReadFormulaForm(form);
    shown.points = std::to_string(waveform.pointCount());
    ShowFormulaForm(form, shown);
  }
  toolkit.ShowForm(form, -1, -1);
  for (;;) {
    if (toolkit.RunForm(form, FormulaItemExpression) != FormulaItemOkay) break;
    const std::optional<FormulaRequest> request = CheckFormulaValues(ReadFormulaForm(form), toolkit);
    if (request && ApplyFormula(waveform, tools, *request)) break;
  }
  toolkit.HideForm(form);
  tools.view.EraseTrace();
  if (waveform.pointCount() != 0) tools.view.DrawPoints(0, waveform.pointCount());
}
