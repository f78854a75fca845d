#include "synth/pulse_train.h"

#include <cstdint>

#include "core/number_entry.h"
#include "core/text_format.h"
#include "model/edits.h"
#include "model/progress_meter.h"
#include "model/waveform.h"
#include "model/waveform_view.h"
#include "core/text_catalogue.h"
#include "platform/toolkit.h"
#include "synth/shapes.h"

namespace {

// Asks until the location is beyond the previous one; Esc (0) never is.
int AskLaterLocation(Toolkit& toolkit, const BoxPlace& boxPlace, int n, int number, int previous) {
  const Prompt prompt = PromptOf(PromptId::LaterTransition, number);
  const BoxCorner corner = boxPlace();
  for (;;) {
    const int location = EnterInteger(toolkit, prompt, 1, static_cast<std::int16_t>(n));
    if (location > previous) return location;
    ShowBox(toolkit, BoxId::BadTransition, corner.x, corner.y);
  }
}

// The transition count, the first location and the points; the later
// locations are asked while the meter is on the screen.
void RunPulseFill(Waveform& waveform, Toolkit& toolkit, const BoxPlace& boxPlace, int n) {
  const int transitions = EnterInteger(toolkit, PromptOf(PromptId::TransitionCount),
                                       2, static_cast<std::int16_t>(n - 1));
  const int first = EnterInteger(toolkit, PromptOf(PromptId::FirstTransition),
                                 1, static_cast<std::int16_t>(n));
  const BoxCorner corner = boxPlace();
  ProgressMeter meter(toolkit, MeterId::PulseTrain, corner.x, corner.y);
  waveform.ChangePoints(
      [&](std::span<float> points) {
        FillPulseTrain(
            points, transitions, first, waveform.amplitudeVpp(),
            [&](int number, int previous) { return AskLaterLocation(toolkit, boxPlace, n, number, previous); },
            [&](int index) { meter.Show(index, n - 1); });
      },
      NominalAmplitude::Kept);
  meter.Close();
}

}  // namespace

void FillPulseTrain(std::span<float> points, int transitions, int firstLocation, float amplitudeVpp,
                    const AskTransition& askNext, const std::function<void(int index)>& progress) {
  if (transitions == 0) return;
  const int n = static_cast<int>(points.size());
  float level = static_cast<float>(-0.5 * amplitudeVpp);
  int done = 0;
  int next = firstLocation;
  for (int i = 0; i < n; ++i) {
    progress(i);
    if (done < transitions && next < i) {
      level = -level;
      ++done;
      if (done < transitions) next = askNext(done + 1, next);
    }
    points[i] = level;
  }
}

void MakePulseTrain(Waveform& waveform, const SynthTools& tools, const BoxPlace& boxPlace) {
  KeepPointsUnlessBuilt(waveform, [&] {
    const int n = AskPointCount(waveform, tools.toolkit);
    if (n == 0) return false;
    PromptAmplitude(waveform, tools.toolkit);
    if (waveform.amplitudeVpp() == 0.0f) return false;
    RunPulseFill(waveform, tools.toolkit, boxPlace, n);
    tools.view.DrawPoints(0, waveform.pointCount());
    return true;
  });
}
