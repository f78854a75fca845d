#include "synth/waveform_math.h"

#include <string>

#include "core/number_entry.h"
#include "core/text_catalogue.h"
#include "model/edits.h"
#include "model/waveform.h"
#include "model/waveform_view.h"
#include "platform/toolkit.h"
#include "synth/math_form.h"
#include "synth/synth_state.h"

namespace {

// Reads Amplitude, Length and Starting Point in this order, each check
// showing its own note; true when all three were accepted.
bool ReadParameters(const Waveform& waveform, const MathFormValues& values, Toolkit& toolkit,
                    MathParameters& parameters) {
  const std::int16_t count = waveform.pointCount();
  const float lowest = values.operand == MathOperand::Constant ? -10.0f : 0.01f;
  float amplitude = 0.0f;
  std::int16_t length = 0;
  std::int16_t start = 0;
  const bool amplitudeOk =
      CheckRealText(toolkit, values.amplitude, lowest, 10.0f, amplitude) == EntryCheck::Accepted;
  const bool lengthOk = CheckIntegerText(toolkit, values.length, 0, count, length) == EntryCheck::Accepted;
  const bool startOk = CheckIntegerText(toolkit, values.start, 0,
                                        static_cast<std::int16_t>(count - length), start) == EntryCheck::Accepted;
  parameters = {amplitude, length, start};
  return amplitudeOk && lengthOk && startOk;
}

}  // namespace

bool CheckMathPoint(MessageBoxes& boxes, float r) {
  if (r >= -MathVoltLimit && r <= MathVoltLimit) return true;
  ShowBox(boxes, BoxId::VoltageLimitExceeded);
  return false;
}

bool ApplyMathOperation(Waveform& waveform, Toolkit& toolkit, MathOperator op, MathOperand operand,
                        const MathParameters& parameters) {
  double b = 0.0;
  if (operand == MathOperand::Exp) {
    b = EnterReal(toolkit, PromptOf(PromptId::ExponentB),
                  -50.0f, 50.0f);
  }
  const MathShape shape =
      MakeMathShape(operand, parameters.amplitude, parameters.length, waveform.pointCount(), b);
  const float* const range = waveform.points().data() + parameters.start;
  const auto result = [&](int k) { return MathResult(op, range[k], OperandValue(shape, k)); };
  // Nothing is written unless every result is within the limits.
  for (int step = 0; step < parameters.length; ++step) {
    if (!CheckMathPoint(toolkit, result(PassIndex(shape, step)))) return false;
  }
  waveform.ChangePoints(
      [&](std::span<float> points) {
        float* const written = points.data() + parameters.start;
        for (int step = 0; step < parameters.length; ++step) {
          const int k = PassIndex(shape, step);
          written[k] = result(k);
        }
      },
      NominalAmplitude::Kept);
  return true;
}

void RunMathForm(Waveform& waveform, SynthState& synth, const SynthTools& tools, const PointRange& selection) {
  Toolkit& toolkit = tools.toolkit;
  Form& form = synth.mathForm;
  MathFormValues shown = ReadMathForm(form);
  shown.length = std::to_string(selection.Empty() ? waveform.pointCount() : selection.length);
  if (!selection.Empty()) shown.start = std::to_string(selection.start);
  ShowMathForm(form, shown);
  toolkit.ShowForm(form, -1, -1);
  synth.mathOkays = 0;
  bool done = false;
  while (!done) {
    const FieldId exit = toolkit.RunForm(form, MathItemSine);
    const MathFormValues values = ReadMathForm(form);
    MathParameters parameters;
    const bool valid = ReadParameters(waveform, values, toolkit, parameters);
    if (exit == MathItemCancel || exit == FormEscaped) break;
    if (exit != MathItemOkay || !valid) continue;
    const MathOperand operand = values.operand;
    const MathOperator op = values.op;
    // The old trace stayed in sight while the form ran; it goes before the
    // points change. The mirror is done at every accepted Okay and stays
    // when the operation is refused below.
    tools.view.EraseTrace();
    ++synth.mathOkays;
    if (values.mirror) MirrorWaveform(waveform);
    if (!PreCheckPasses(op, waveform.minVolts(), waveform.maxVolts(), OperandSpan(operand, parameters.amplitude))) {
      ShowBox(toolkit, BoxId::VoltageLimitAborted);
      continue;
    }
    done = ApplyMathOperation(waveform, toolkit, op, operand, parameters);
  }
  synth.mathApplied = done;
  toolkit.HideForm(form);
}

void RunWaveformMath(Waveform& waveform, SynthState& synth, const SynthTools& tools, const PointRange& selection) {
  RunMathForm(waveform, synth, tools, selection);
  tools.view.EraseTrace();
  if (waveform.maxVolts() - waveform.minVolts() < FlatResultThreshold) {
    // All zeros, a DC waveform: the download then sends it as DC instead
    // of the codes of an earlier waveform.
    waveform.ChangePoints([](std::span<float> points) { std::fill(points.begin(), points.end(), 0.0f); },
                          NominalAmplitude::Kept);
  }
  tools.view.DrawPoints(0, waveform.pointCount());
}
