#include "model/edits.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "core/number_entry.h"
#include "core/text_format.h"
#include "model/progress_meter.h"
#include "model/waveform_view.h"
#include "platform/toolkit.h"

namespace {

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
ZEP_ALSO_FOR_AVX2 void ScalePoints(std::span<float> all, float minVolts, float span, float amplitude,
                                   bool unipolar, ProgressMeter& meter) {
  const int n = static_cast<int>(all.size());
  float* points = all.data();
  const auto scale = [=](int i) { points[i] = ScaledPoint(points[i], minVolts, span, amplitude, unipolar); };
  // Each point is shown after it is scaled; the points whose percentage is
  // the one shown last are scaled in a plain loop the compiler vectorises.
  for (int i = 0; i < n;) {
    scale(i);
    const int same = std::min(meter.ShowRun(i, n), n);
    for (++i; i < same; ++i) scale(i);
  }
}

}  // namespace

void ScaleToAmplitude(Waveform& waveform, Toolkit& toolkit) {
  const float span = std::fabs(waveform.maxVolts() - waveform.minVolts());
  if (span == 0.0f) return;
  ProgressMeter meter(toolkit, MeterId::ScaleToAmplitude);
  const bool unipolar = waveform.unipolarScaling;
  waveform.ChangePoints(
      [&](std::span<float> points) {
        ScalePoints(points, waveform.minVolts(), span, waveform.amplitudeVpp(), unipolar, meter);
      },
      NominalAmplitude::Kept);
  waveform.unipolarScaling = false;
  meter.Close();
}

bool PromptAmplitude(Waveform& waveform, Toolkit& toolkit) {
  const float v = EnterReal(toolkit, PromptOf(PromptId::Amplitude),
                            MinAmplitudeVpp, MaxAmplitudeVpp);
  if (v == 0.0f) return false;
  waveform.SetAmplitude(v);
  return true;
}

void SetSegmentDc(Waveform& waveform, Toolkit& toolkit, const PointRange& selection) {
  const int last = waveform.pointCount() - 1;
  // The selection, when there is one, is offered as the segment.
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
  ProgressMeter meter(toolkit, MeterId::DcSegment);
  waveform.ChangePoints(
      [&](std::span<float> points) {
        for (int i = 0; i < length; ++i) {
          points[start + i] = level;
          meter.Show(i, length);
        }
      },
      NominalAmplitude::Measured);
  meter.Close();
}

void MirrorWaveform(Waveform& waveform) {
  waveform.ChangePoints(
      [](std::span<float> points) {
        for (float& point : points) point = -point;
      },
      NominalAmplitude::Kept);
}

void ClearWaveform(Waveform& waveform, WaveformView& view) {
  waveform.SetPoints({}, NominalAmplitude::Kept);
  waveform.offsetVolts = 0.0f;
  waveform.fileName = "new.wav     ";
  view.ShowEmpty();
}
