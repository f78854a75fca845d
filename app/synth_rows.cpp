#include "app/synth_rows.h"

#include "app/session.h"
#include "display/layout.h"
#include "model/edits.h"
#include "platform/graphics.h"
#include "synth/formula_command.h"
#include "synth/process_commands.h"
#include "synth/pulse_train.h"
#include "synth/shapes.h"
#include "synth/waveform_math.h"

SynthTools SynthToolsOf(Session& session) { return {session.toolkit, session.view}; }

namespace {

void PrepareNewShape(Session& session) {
  Waveform& waveform = session.waveform;
  if (waveform.pointCount() == 0 || !session.window.traceDrawn) return;
  session.view.ErasePoints(session.window.first, session.window.end);
  ClearWaveform(session.waveform, session.view);
  session.view.DrawFrame();
}

void RunShape(Session& session, Shape shape) {
  PrepareNewShape(session);
  MakeShape(shape, session.waveform, session.synth, SynthToolsOf(session));
}

}  // namespace

void MakeSine(Session& session) { RunShape(session, Shape::Sine); }
void MakeSquare(Session& session) { RunShape(session, Shape::Square); }
void MakeSaw(Session& session) { RunShape(session, Shape::Saw); }
void MakeTriangle(Session& session) { RunShape(session, Shape::Triangle); }
void MakeExponential(Session& session) { RunShape(session, Shape::Exponential); }
void MakeDampedSine(Session& session) { RunShape(session, Shape::DampedSine); }

void MakePulseTrain(Session& session) {
  PrepareNewShape(session);
  const Graphics& graphics = session.graphics;
  MakePulseTrain(session.waveform, SynthToolsOf(session), [&graphics]() -> BoxCorner {
    const ScreenLayout layout = ComputeLayout(graphics.ScreenWidth(), graphics.ScreenHeight());
    return {layout.PlotLeft() + 1, layout.PlotTop() + 1};
  });
}

void RunWaveformMath(Session& session) {
  RunWaveformMath(session.waveform, session.synth, SynthToolsOf(session), session.marks.selection);
}

void MakeFormula(Session& session) { MakeFormula(session.waveform, session.synth, SynthToolsOf(session)); }

void ResampleWaveform(Session& session) { ResampleWaveform(session.waveform, session.synth, SynthToolsOf(session)); }
void FilterWaveform(Session& session) { FilterWaveform(session.waveform, session.synth, SynthToolsOf(session)); }
void AddNoiseToWaveform(Session& session) {
  AddNoiseToWaveform(session.waveform, session.synth, SynthToolsOf(session));
}
void RepeatWaveform(Session& session) { RepeatWaveform(session.waveform, SynthToolsOf(session)); }
void NormaliseWaveform(Session& session) { NormaliseWaveform(session.waveform, SynthToolsOf(session)); }
void RemoveDcFromWaveform(Session& session) { RemoveDcFromWaveform(session.waveform, SynthToolsOf(session)); }
void InvertWaveform(Session& session) { InvertWaveform(session.waveform, SynthToolsOf(session)); }
