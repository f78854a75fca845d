#include "synth/process_commands.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "core/number_entry.h"
#include "core/sinc_resample.h"
#include "core/text_catalogue.h"
#include "core/text_format.h"
#include "model/edits.h"
#include "model/waveform.h"
#include "model/waveform_view.h"
#include "platform/toolkit.h"
#include "synth/filters.h"
#include "synth/noise.h"
#include "synth/processing.h"
#include "synth/process_forms.h"
#include "synth/resample.h"
#include "synth/synth_state.h"

namespace {

constexpr float kVoltLimit = 5.0f;

bool Accepted(EntryCheck check) { return check == EntryCheck::Accepted; }

// Runs the form from `first` until Cancel (or Esc) or an Okay whose
// request `apply` carried out; apply shows its own refusals.
template <typename Apply>
void RunProcessForm(FormRunner& toolkit, Form& form, FieldId first, FieldId okay, Apply apply) {
  toolkit.ShowForm(form, -1, -1);
  while (toolkit.RunForm(form, first) == okay && !apply()) {
  }
  toolkit.HideForm(form);
}

bool ApplyResample(Waveform& waveform, const ResampleFormValues& values, const SynthTools& tools) {
  Toolkit& toolkit = tools.toolkit;
  std::int16_t count = 0;
  if (!Accepted(CheckIntegerText(toolkit, values.points, MinPoints, MaxPoints, count))) return false;
  const int n = waveform.pointCount();
  const bool keepDuration = values.keepDuration;
  const double rate = keepDuration ? static_cast<double>(waveform.sampleRate) * count / n : waveform.sampleRate;
  if (rate < LowestSampleRate || rate > HighestSampleRate) {
    ShowBox(toolkit, BoxOf(BoxId::ResampleRateOutside, {Format("%.6g", rate)}));
    return false;
  }
  std::vector<float> points;
  if (values.periodic) {
    points = ResamplePeriodic(waveform.points(), count);
  } else if (const std::string error = ResampleSinc(waveform.points(), count, static_cast<double>(count) / n, points);
             !error.empty()) {
    ShowBox(toolkit, BoxOf(BoxId::ResampleFailed, {error}));
    return false;
  }
  if (!ReplacePoints(waveform, tools, std::move(points))) return false;
  waveform.sampleRate = static_cast<float>(rate);
  return true;
}

std::optional<FilterRequest> CheckFilterValues(const FilterFormValues& values, Toolkit& toolkit) {
  FilterRequest request;
  request.kind = values.kind;
  request.periodic = values.periodic;
  float corner = 0.0f, upper = 0.0f;
  std::int16_t order = 0;
  if (!Accepted(CheckRealText(toolkit, values.corner, 0.0, HighestSampleRate, corner))) return std::nullopt;
  if (request.kind == FilterKind::BandPass &&
      !Accepted(CheckRealText(toolkit, values.upperCorner, 0.0, HighestSampleRate, upper))) {
    return std::nullopt;
  }
  if (!Accepted(CheckIntegerText(toolkit, values.order, MinFilterOrder, MaxFilterOrder, order))) {
    return std::nullopt;
  }
  request.corner = corner;
  request.upperCorner = upper;
  request.order = order;
  return request;
}

bool ApplyFilterForm(Waveform& waveform, const Form& form, const SynthTools& tools) {
  const std::optional<FilterRequest> request = CheckFilterValues(ReadFilterForm(form), tools.toolkit);
  if (!request) return false;
  if (const std::optional<BoxContent> fault = CheckFilter(*request, waveform.pointCount(), waveform.sampleRate)) {
    ShowBox(tools.toolkit, *fault);
    return false;
  }
  return ReplacePoints(waveform, tools, ApplyFilter(waveform.points(), waveform.sampleRate, *request));
}

// A Process command that maps the points in one step.
template <typename Map>
void ReplaceAndDraw(Waveform& waveform, const SynthTools& tools, Map map) {
  const int before = waveform.pointCount();
  ReplacePoints(waveform, tools, map(std::span<const float>(waveform.points())));
  DrawProcessed(waveform, tools.view, before);
}

// A seed: decimal digits only, 0 .. 2^64 - 1.
std::optional<std::uint64_t> ReadSeed(const std::string& text) {
  if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  errno = 0;
  const unsigned long long seed = std::strtoull(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return static_cast<std::uint64_t>(seed);
}

bool ApplyNoise(Waveform& waveform, const NoiseFormValues& values, const SynthTools& tools) {
  float rms = 0.0f;
  if (!Accepted(CheckRealText(tools.toolkit, values.rms, 0.0, kVoltLimit, rms))) return false;
  const std::optional<std::uint64_t> seed = ReadSeed(values.seed);
  if (!seed) {
    ShowBox(tools.toolkit, BoxId::SeedNotWhole);
    return false;
  }
  return ReplacePoints(waveform, tools, AddNoise(waveform.points(), values.kind, rms, *seed));
}

}  // namespace

bool ReplacePoints(Waveform& waveform, const SynthTools& tools, std::vector<float> points) {
  if (FirstPointBeyond(points, kVoltLimit)) {
    ShowBox(tools.toolkit, BoxId::VoltageLimitExceeded);
    return false;
  }
  tools.view.EraseTrace();
  waveform.SetPoints(std::move(points), NominalAmplitude::Measured);
  return true;
}

void DrawProcessed(const Waveform& waveform, WaveformView& view, int countBefore) {
  view.EraseTrace();  // the trace of a waveform left as it was
  if (waveform.pointCount() == countBefore) {
    view.DrawShown();
  } else {
    view.DrawPoints(0, waveform.pointCount());
  }
}

void ResampleWaveform(Waveform& waveform, SynthState& synth, const SynthTools& tools) {
  const int before = waveform.pointCount();
  Form& form = synth.resampleForm;
  ResampleFormValues shown = ReadResampleForm(form);
  shown.points = std::to_string(before);
  ShowResampleForm(form, shown);
  RunProcessForm(tools.toolkit, form, ResampleItemPoints, ResampleItemOkay,
                 [&] { return ApplyResample(waveform, ReadResampleForm(form), tools); });
  DrawProcessed(waveform, tools.view, before);
}

void FilterWaveform(Waveform& waveform, SynthState& synth, const SynthTools& tools) {
  const int before = waveform.pointCount();
  Form& form = synth.filterForm;
  RunProcessForm(tools.toolkit, form, FilterItemLowPass, FilterItemOkay,
                 [&] { return ApplyFilterForm(waveform, form, tools); });
  DrawProcessed(waveform, tools.view, before);
}

void AddNoiseToWaveform(Waveform& waveform, SynthState& synth, const SynthTools& tools) {
  const int before = waveform.pointCount();
  Form& form = synth.noiseForm;
  RunProcessForm(tools.toolkit, form, NoiseItemGaussian, NoiseItemOkay,
                 [&] { return ApplyNoise(waveform, ReadNoiseForm(form), tools); });
  DrawProcessed(waveform, tools.view, before);
}

void RepeatWaveform(Waveform& waveform, const SynthTools& tools) {
  const int before = waveform.pointCount();
  if (before == 0) return;  // nothing to repeat (the menu is greyed out then)
  const int most = MaxPoints / before;
  if (most < 2) {
    ShowBox(tools.toolkit, BoxOf(BoxId::RepeatTooLong, {std::to_string(before)}));
  } else if (const std::optional<std::int16_t> times = AskInteger(
                 tools.toolkit,
                 PromptOf(PromptId::RepeatCount, most),
                 2, static_cast<std::int16_t>(most))) {
    ReplacePoints(waveform, tools, RepeatPoints(waveform.points(), *times));
  }
  DrawProcessed(waveform, tools.view, before);
}

void NormaliseWaveform(Waveform& waveform, const SynthTools& tools) {
  ReplaceAndDraw(waveform, tools, [](std::span<const float> points) { return NormalisePoints(points, kVoltLimit); });
}

void RemoveDcFromWaveform(Waveform& waveform, const SynthTools& tools) {
  ReplaceAndDraw(waveform, tools, RemoveDcPoints);
}

void InvertWaveform(Waveform& waveform, const SynthTools& tools) { ReplaceAndDraw(waveform, tools, InvertPoints); }
