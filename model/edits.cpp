#include "model/edits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/number_entry.h"
#include "app/session.h"
#include "core/text_format.h"
#include "model/progress_meter.h"
#include "platform/graphics.h"
#include "platform/toolkit.h"

float ClampNearZero(float value) {
  const double v = value;
  return (v > -NearZeroVolts && v < NearZeroVolts) ? 0.0f : value;
}

void RecomputeMinMax(Waveform& waveform, MessageBoxes& boxes) {
  const int n = waveform.pointCount();
  if (n < MinPoints || n > MaxPoints) {
    boxes.ShowMessageBox(-1, -1, "Error:", "minmax called with invalid num value!");
    return;
  }
  // Four running extremes side by side in one vector, each over every
  // fourth point, then the lowest and highest of the four. A NaN never
  // replaces a running extreme, so the result is that of one scan in order
  // (the sign of a zero is lost to ClampNearZero below).
  using Lanes = float __attribute__((vector_size(4 * sizeof(float))));
  constexpr int kLanes = 4;
  const float* points = waveform.points.data();
  Lanes lanesLo;
  for (int k = 0; k < kLanes; ++k) lanesLo[k] = points[0];
  Lanes lanesHi = lanesLo;
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    Lanes p;
    std::memcpy(&p, points + i, sizeof p);
    lanesLo = p < lanesLo ? p : lanesLo;
    lanesHi = p > lanesHi ? p : lanesHi;
  }
  float lo = points[0];
  float hi = lo;
  for (int k = 0; k < kLanes; ++k) {
    lo = lanesLo[k] < lo ? lanesLo[k] : lo;
    hi = lanesHi[k] > hi ? lanesHi[k] : hi;
  }
  for (; i < n; ++i) {
    lo = points[i] < lo ? points[i] : lo;
    hi = points[i] > hi ? points[i] : hi;
  }
  waveform.minVolts = ClampNearZero(lo);
  waveform.maxVolts = ClampNearZero(hi);
  if (waveform.minVolts != waveform.maxVolts) {
    waveform.isDc = 0;
    return;
  }
  // A constant waveform: its extremes run from 0 V to its level, so the plot
  // gets a span for any level outside the near-zero band.
  if (waveform.minVolts < 0.0f) {
    waveform.maxVolts = 0.0f;
  } else if (waveform.minVolts > 0.0f) {
    waveform.minVolts = 0.0f;
  }
  waveform.amplitudeVpp = 0.0f;
  waveform.isDc = 1;
}

void RecomputeMinMax(Session& session) { RecomputeMinMax(session.waveform, session.toolkit); }

void RecomputeExtremesAndAmplitude(Waveform& waveform, MessageBoxes& boxes) {
  RecomputeMinMax(waveform, boxes);
  waveform.amplitudeVpp = waveform.isDc == 1 ? 0.0f : waveform.maxVolts - waveform.minVolts;
}

void RecomputeExtremesAndAmplitude(Session& session) {
  RecomputeExtremesAndAmplitude(session.waveform, session.toolkit);
}

// With GCC also built for AVX2 (picked at load time where the processor has
// it): the scaling loop then divides four points at a time. The same IEEE
// operations in the same order, so the same bits. Clang 14 gives a function
// with clones no symbol under its own name, so its builds (the fuzz targets)
// keep the one version.
#if defined(__GNUC__) && !defined(__clang__)
#define ZEP_ALSO_FOR_AVX2 __attribute__((target_clones("avx2", "default")))
#else
#define ZEP_ALSO_FOR_AVX2
#endif
ZEP_ALSO_FOR_AVX2 void ScaleToAmplitude(Waveform& waveform, Toolkit& toolkit) {
  const float span = std::fabs(waveform.maxVolts - waveform.minVolts);
  if (span == 0.0f) return;
  ProgressMeter meter(toolkit, -1, -1, "Scaling Data Points...", "50:0:100");
  const int n = waveform.pointCount();
  const float minVolts = waveform.minVolts;
  const float amplitude = waveform.amplitudeVpp;
  const bool unipolar = waveform.unipolarScaling == 1;
  float* points = waveform.points.data();
  const auto scale = [=](int i) { points[i] = ScaledPoint(points[i], minVolts, span, amplitude, unipolar); };
  // Each point is shown after it is scaled; the points whose percentage is
  // the one shown last are scaled in a plain loop the compiler vectorises.
  for (int i = 0; i < n;) {
    scale(i);
    const int same = std::min(meter.ShowRun(i, n), n);
    for (++i; i < same; ++i) scale(i);
  }
  waveform.unipolarScaling = 0;
  RecomputeMinMax(waveform, toolkit);
  meter.Close();
}

void ScaleToAmplitude(Session& session) { ScaleToAmplitude(session.waveform, session.toolkit); }

bool PromptAmplitude(Waveform& waveform, Toolkit& toolkit) {
  const float v = EnterReal(toolkit, PromptOf(PromptId::Amplitude),
                            MinAmplitudeVpp, MaxAmplitudeVpp);
  if (v == 0.0f) return false;
  waveform.amplitudeVpp = v;
  return true;
}

bool PromptAmplitude(Session& session) { return PromptAmplitude(session.waveform, session.toolkit); }

void SetSegmentDc(Session& session) {
  Waveform& waveform = session.waveform;
  Toolkit& toolkit = session.toolkit;
  const int last = waveform.pointCount() - 1;
  // The selection, when there is one, is offered as the segment.
  const PointRange& selection = session.marks.selection;
  const auto offered = [&](int value) { return selection.Empty() ? std::string() : std::to_string(value); };
  const std::int16_t start = EnterInteger(
      toolkit,
      PromptOf(PromptId::SegmentStart, last), 0,
      static_cast<std::int16_t>(last), offered(selection.start));
  const int room = waveform.pointCount() - start;
  const std::int16_t length = EnterInteger(
      toolkit, PromptOf(PromptId::SegmentLength, room), 1,
      static_cast<std::int16_t>(room), offered(selection.length));
  const float level = EnterReal(toolkit, PromptOf(PromptId::SegmentLevel),
                                MinDcLevel, MaxDcLevel);
  ProgressMeter meter(toolkit, -1, -1, "Processing Data Points...", "% Done:0:100");
  for (int i = 0; i < length; ++i) {
    waveform.points[start + i] = level;
    meter.Show(i, length);
  }
  meter.Close();
}

void MirrorWaveform(Session& session) {
  Waveform& waveform = session.waveform;
  for (int i = 0; i < waveform.pointCount(); ++i) waveform.points[i] = -waveform.points[i];
  RecomputeMinMax(session);
  session.view.DrawShown();
}

void ClearWaveform(Session& session) {
  Waveform& waveform = session.waveform;
  session.graphics.HidePointer();
  waveform.points.clear();
  session.window.first = 0;
  session.window.end = 0;
  waveform.minVolts = 0.0f;
  waveform.maxVolts = 0.0f;
  waveform.amplitudeVpp = 0.0f;
  waveform.offsetVolts = 0.0f;
  waveform.fileName = "new.wav     ";
  session.plot.scaleLabel = "volt/div";
  session.view.DrawStatus();
  session.graphics.ShowPointer();
}
