#include "synth/shapes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/number_entry.h"
#include "model/edits.h"
#include "model/progress_meter.h"
#include "model/waveform.h"
#include "model/waveform_view.h"
#include "platform/toolkit.h"
#include "synth/shape_fill.h"
#include "synth/synth_state.h"

namespace {

constexpr float kMaxDamping = 50.0f;

// Asks the period count, 1 .. a quarter of the points; 0 on Esc.
int AskPeriods(Toolkit& toolkit, PromptId prompt, int n) {
  return EnterInteger(toolkit, PromptOf(prompt), 1, static_cast<std::int16_t>(n / 4));
}

// What a shape is filled with, as the user entered it.
struct ShapeParameters {
  int periods = 0;
  double damping = 0.0;
  float amplitudeVpp = 0.0f;
};

// The parts a shape command differs in.
struct ShapeCommand {
  // Asks the period count and keeps it in the parameters; false when the
  // user cancelled. Null for a shape without periods.
  bool (*askPeriods)(Toolkit& toolkit, SynthState& synth, int n, ShapeParameters& parameters);
  // The prompt for the b of the equation, asked after the amplitude, if
  // the shape has one.
  std::optional<PromptId> dampingPrompt;
  // The meter shown while the points are computed.
  MeterId meter;
  void (*fill)(std::span<float> points, const ShapeParameters& parameters, const ShapeProgress& progress);
  bool unipolar;
};

bool AskPeriodicCount(Toolkit& toolkit, SynthState& synth, int n, ShapeParameters& parameters) {
  parameters.periods = AskPeriods(toolkit, PromptId::PeriodCount, n);
  synth.periodCount = parameters.periods;
  return parameters.periods != 0;
}

bool AskDampedCount(Toolkit& toolkit, SynthState& synth, int n, ShapeParameters& parameters) {
  parameters.periods = AskPeriods(toolkit, PromptId::DampedPeriodCount, n);
  synth.dampedPeriods = parameters.periods;
  return parameters.periods != 0;
}

void SineFill(std::span<float> points, const ShapeParameters& parameters, const ShapeProgress& progress) {
  FillSine(points, parameters.periods, progress);
}

void SquareFill(std::span<float> points, const ShapeParameters& parameters, const ShapeProgress& progress) {
  FillSquare(points, parameters.periods, parameters.amplitudeVpp, progress);
}

void SawFill(std::span<float> points, const ShapeParameters& parameters, const ShapeProgress& progress) {
  FillSaw(points, parameters.periods, progress);
}

void TriangleFill(std::span<float> points, const ShapeParameters& parameters, const ShapeProgress& progress) {
  FillTriangle(points, parameters.periods, progress);
}

void ExponentialFill(std::span<float> points, const ShapeParameters& parameters,
                     const ShapeProgress& progress) {
  FillExponential(points, parameters.damping, progress);
}

void DampedSineFill(std::span<float> points, const ShapeParameters& parameters,
                    const ShapeProgress& progress) {
  FillDampedSine(points, parameters.periods, parameters.damping, progress);
}

constexpr ShapeCommand kSine{AskPeriodicCount, std::nullopt, MeterId::Sine, SineFill, false};
constexpr ShapeCommand kSquare{AskPeriodicCount, std::nullopt, MeterId::Square, SquareFill, false};
constexpr ShapeCommand kSaw{AskPeriodicCount, std::nullopt, MeterId::Saw, SawFill, false};
constexpr ShapeCommand kTriangle{AskPeriodicCount, std::nullopt, MeterId::Triangle, TriangleFill, false};
constexpr ShapeCommand kExponential{nullptr, PromptId::ExponentB, MeterId::Exponential, ExponentialFill, true};
constexpr ShapeCommand kDampedSine{AskDampedCount, PromptId::DampedSineB, MeterId::Exponential, DampedSineFill,
                                   false};

// Asks for the shape's values and builds it; false when the user stopped
// at a prompt.
bool BuildShape(const ShapeCommand& shape, Waveform& waveform, SynthState& synth, const SynthTools& tools) {
  Toolkit& toolkit = tools.toolkit;
  const int n = AskPointCount(waveform, toolkit);
  if (n == 0) return false;
  ShapeParameters parameters;
  if (shape.askPeriods != nullptr && !shape.askPeriods(toolkit, synth, n, parameters)) return false;
  PromptAmplitude(waveform, toolkit);
  // The stored amplitude decides, not the prompt's answer.
  if (waveform.amplitudeVpp() == 0.0f) return false;
  parameters.amplitudeVpp = waveform.amplitudeVpp();
  synth.shapeVpp = waveform.amplitudeVpp();
  // Esc at the b prompt gives 0.0, which is used like an entered 0.
  if (shape.dampingPrompt) {
    synth.damping = EnterReal(toolkit, PromptOf(*shape.dampingPrompt), -kMaxDamping, kMaxDamping);
    parameters.damping = synth.damping;
  }

  ProgressMeter meter(toolkit, shape.meter);
  waveform.ChangePoints(
      [&](std::span<float> points) {
        shape.fill(points, parameters, [&](int value) { return meter.ShowRun(value, n); });
      },
      NominalAmplitude::Kept);
  meter.Close();
  // The exponential is mapped onto 0 .. Vpp; the other shapes are centred.
  if (shape.unipolar) waveform.unipolarScaling = true;
  ScaleToAmplitude(waveform, toolkit);
  tools.view.DrawPoints(0, waveform.pointCount());
  return true;
}

const ShapeCommand& CommandOf(Shape shape) {
  switch (shape) {
    case Shape::Sine: return kSine;
    case Shape::Square: return kSquare;
    case Shape::Saw: return kSaw;
    case Shape::Triangle: return kTriangle;
    case Shape::Exponential: return kExponential;
    case Shape::DampedSine: break;
  }
  return kDampedSine;
}

}  // namespace

void MakeShape(Shape shape, Waveform& waveform, SynthState& synth, const SynthTools& tools) {
  KeepPointsUnlessBuilt(waveform, [&] { return BuildShape(CommandOf(shape), waveform, synth, tools); });
}

void KeepPointsUnlessBuilt(Waveform& waveform, const std::function<bool()>& build) {
  std::vector<float> before = waveform.points();
  if (!build()) waveform.SetPoints(std::move(before), NominalAmplitude::Kept);
}

int AskPointCount(Waveform& waveform, Toolkit& toolkit) {
  const std::int16_t n = EnterInteger(toolkit, PromptOf(PromptId::PointCount),
                                      MinPoints, MaxPoints);
  waveform.Resize(n);
  return n;
}
