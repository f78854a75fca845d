#include "synth/shapes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "core/number_entry.h"
#include "app/session.h"
#include "model/edits.h"
#include "model/progress_meter.h"
#include "synth/shape_fill.h"

namespace {

constexpr char kPeriodsPrompt[] = "Enter the number of periods in the waveform.\nPress Esc to cancel.";
constexpr char kDampedPeriodsPrompt[] =
    "Enter the number of sine periods in.\nthe damped waveform. Min=1.0, Max=1000.0\nPress Esc to cancel.";
constexpr char kExponentialPrompt[] = "Enter the value of b in the equation exp(bt).\nMin=-50.0, Max=50.0.";
constexpr char kDampedSinePrompt[] =
    "Enter the value of b in the equation sin(wt)exp(bt).\nMin=-50.0, Max=50.0.";
constexpr float kMaxDamping = 50.0f;

// Asks the period count, 1 .. a quarter of the points; 0 on Esc.
int AskPeriods(Session& session, const char* prompt, int n) {
  return EnterInteger(session.toolkit, prompt, 1, static_cast<std::int16_t>(n / 4));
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
  bool (*askPeriods)(Session& session, int n, ShapeParameters& parameters);
  // The prompt for b, asked after the amplitude; null for a shape without.
  const char* dampingPrompt;
  const char* meterTitle;
  const char* meterScale;
  void (*fill)(std::span<float> points, const ShapeParameters& parameters, const ShapeProgress& progress);
  bool unipolar;
};

bool AskPeriodicCount(Session& session, int n, ShapeParameters& parameters) {
  parameters.periods = AskPeriods(session, kPeriodsPrompt, n);
  session.synth.periodCount = static_cast<std::int16_t>(parameters.periods);
  return parameters.periods != 0;
}

bool AskDampedCount(Session& session, int n, ShapeParameters& parameters) {
  parameters.periods = AskPeriods(session, kDampedPeriodsPrompt, n);
  session.synth.dampedPeriods = static_cast<std::int16_t>(parameters.periods);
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

constexpr ShapeCommand kSine{AskPeriodicCount, nullptr, "Processing Sine Data Points...", "% Done:0:100",
                             SineFill, false};
constexpr ShapeCommand kSquare{AskPeriodicCount, nullptr, "Processing Data Points...", "50:0:100", SquareFill,
                               false};
constexpr ShapeCommand kSaw{AskPeriodicCount, nullptr, "Processing Saw Data Points...", "50:0:100", SawFill,
                            false};
constexpr ShapeCommand kTriangle{AskPeriodicCount, nullptr, "Processing Triangle Data Points...",
                                 "% Done:0:100", TriangleFill, false};
constexpr ShapeCommand kExponential{nullptr, kExponentialPrompt, "Processing Exp Data Points...", "50:0:100",
                                    ExponentialFill, true};
constexpr ShapeCommand kDampedSine{AskDampedCount, kDampedSinePrompt, "Processing Exp Data Points...",
                                   "50:0:100", DampedSineFill, false};

// Asks for the shape's values and builds it; false when the user stopped
// at a prompt.
bool BuildShape(Session& session, const ShapeCommand& shape) {
  Waveform& waveform = session.waveform;
  const int n = AskPointCount(session);
  if (n == 0) return false;
  ShapeParameters parameters;
  if (shape.askPeriods != nullptr && !shape.askPeriods(session, n, parameters)) return false;
  PromptAmplitude(session);
  // The stored amplitude decides, not the prompt's answer.
  if (waveform.amplitudeVpp == 0.0f) return false;
  parameters.amplitudeVpp = waveform.amplitudeVpp;
  session.synth.shapeVpp = waveform.amplitudeVpp;
  // Esc at the b prompt gives 0.0, which is used like an entered 0.
  if (shape.dampingPrompt != nullptr) {
    session.synth.damping = EnterReal(session.toolkit, shape.dampingPrompt, -kMaxDamping, kMaxDamping);
    parameters.damping = session.synth.damping;
  }

  ProgressMeter meter(session.toolkit, -1, -1, shape.meterTitle, shape.meterScale);
  shape.fill(std::span<float>(waveform.points), parameters,
             [&](int value) { return meter.ShowRun(value, n); });
  meter.Close();
  RecomputeMinMax(session);
  // The exponential is mapped onto 0 .. Vpp; the other shapes are centred.
  if (shape.unipolar) waveform.unipolarScaling = 1;
  ScaleToAmplitude(session);
  session.view.DrawPoints(0, waveform.pointCount());
  return true;
}

void RunShapeCommand(Session& session, const ShapeCommand& shape) {
  PrepareNewShape(session);
  KeepPointsUnlessBuilt(session, [&] { return BuildShape(session, shape); });
}

}  // namespace

void KeepPointsUnlessBuilt(Session& session, const std::function<bool()>& build) {
  std::vector<float> before = session.waveform.points;
  if (!build()) session.waveform.points = std::move(before);
}

void PrepareNewShape(Session& session) {
  Waveform& waveform = session.waveform;
  if (waveform.pointCount() == 0 || !session.window.traceDrawn) return;
  session.view.ErasePoints(session.window.first, session.window.end);
  ClearWaveform(session);
  session.view.DrawFrame();
}

int AskPointCount(Session& session) {
  const std::int16_t n = EnterInteger(session.toolkit,
                                      "Enter the number of points in the waveform.\n"
                                      "Min=8, Max=16300. Press Esc to cancel.",
                                      MinPoints, MaxPoints);
  session.waveform.points.resize(n);
  return n;
}

void MakeSine(Session& session) { RunShapeCommand(session, kSine); }
void MakeSquare(Session& session) { RunShapeCommand(session, kSquare); }
void MakeSaw(Session& session) { RunShapeCommand(session, kSaw); }
void MakeTriangle(Session& session) { RunShapeCommand(session, kTriangle); }
void MakeExponential(Session& session) { RunShapeCommand(session, kExponential); }
void MakeDampedSine(Session& session) { RunShapeCommand(session, kDampedSine); }
