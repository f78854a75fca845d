#include "synth/process_commands.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "core/number_entry.h"
#include "app/session.h"
#include "core/text_format.h"
#include "model/edits.h"
#include "platform/toolkit.h"
#include "synth/filters.h"
#include "synth/noise.h"
#include "synth/processing.h"
#include "synth/process_forms.h"
#include "synth/resample.h"

namespace {

constexpr float kVoltLimit = 5.0f;

bool Accepted(EntryCheck check) { return check == EntryCheck::Accepted; }

std::span<const float> PointsOf(const Session& session) { return session.waveform.points; }

void Note(Session& session, const std::string& text) { session.toolkit.ShowMessageBox(-1, -1, "Note:", text); }

// Runs the form from `first` until Cancel (or Esc) or an Okay whose
// request `apply` carried out; apply shows its own refusals.
template <typename Apply>
void RunProcessForm(Session& session, Form& form, int first, int okay, Apply apply) {
  Toolkit& toolkit = session.toolkit;
  toolkit.ShowForm(form, -1, -1);
  while (toolkit.RunForm(form, first) == okay && !apply()) {
  }
  toolkit.HideForm(form);
}

bool ApplyResample(Session& session) {
  Waveform& waveform = session.waveform;
  const FormState& state = session.synth.resampleForm.state;
  std::int16_t count = 0;
  if (!Accepted(CheckIntegerText(session.toolkit, state.text[ResampleItemPoints], MinPoints, MaxPoints, count))) {
    return false;
  }
  const int n = waveform.pointCount();
  const bool keepDuration = state.on[ResampleItemKeepDuration];
  const double rate = keepDuration ? static_cast<double>(waveform.sampleRate) * count / n : waveform.sampleRate;
  if (rate < LowestSampleRate || rate > HighestSampleRate) {
    Note(session, Format("The sampling frequency would be %.6g Hz,\noutside 0.001 .. 40000000 Hz.", rate));
    return false;
  }
  std::vector<float> points;
  if (state.on[ResampleItemPeriodic]) {
    points = ResamplePeriodic(PointsOf(session), count);
  } else if (const std::string error = ResampleSinc(PointsOf(session), count, static_cast<double>(count) / n, points);
             !error.empty()) {
    session.toolkit.ShowMessageBox(-1, -1, "Error:", "The resampling failed:\n" + error);
    return false;
  }
  if (!ReplacePoints(session, std::move(points))) return false;
  waveform.sampleRate = static_cast<float>(rate);
  return true;
}

std::optional<FilterRequest> ReadFilterForm(Session& session) {
  Toolkit& toolkit = session.toolkit;
  const Form& form = session.synth.filterForm;
  const FormState& state = form.state;
  FilterRequest request;
  constexpr FilterKind kinds[] = {FilterKind::LowPass, FilterKind::HighPass, FilterKind::BandPass,
                                  FilterKind::Smoothing};
  request.kind = kinds[OptionOn(form, FilterKindGroup)];
  request.periodic = state.on[FilterItemPeriodic];
  float corner = 0.0f, upper = 0.0f;
  std::int16_t order = 0;
  if (!Accepted(CheckRealText(toolkit, state.text[FilterItemCorner], 0.0, HighestSampleRate, corner))) return std::nullopt;
  if (request.kind == FilterKind::BandPass &&
      !Accepted(CheckRealText(toolkit, state.text[FilterItemUpperCorner], 0.0, HighestSampleRate, upper))) {
    return std::nullopt;
  }
  if (!Accepted(CheckIntegerText(toolkit, state.text[FilterItemOrder], MinFilterOrder, MaxFilterOrder, order))) {
    return std::nullopt;
  }
  request.corner = corner;
  request.upperCorner = upper;
  request.order = order;
  return request;
}

bool ApplyFilterForm(Session& session) {
  const std::optional<FilterRequest> request = ReadFilterForm(session);
  if (!request) return false;
  const Waveform& waveform = session.waveform;
  const std::string fault = CheckFilter(*request, waveform.pointCount(), waveform.sampleRate);
  if (!fault.empty()) {
    Note(session, fault);
    return false;
  }
  return ReplacePoints(session, ApplyFilter(PointsOf(session), waveform.sampleRate, *request));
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

bool ApplyNoise(Session& session) {
  const FormState& state = session.synth.noiseForm.state;
  float rms = 0.0f;
  if (!Accepted(CheckRealText(session.toolkit, state.text[NoiseItemRms], 0.0, kVoltLimit, rms))) return false;
  const std::optional<std::uint64_t> seed = ReadSeed(state.text[NoiseItemSeed]);
  if (!seed) {
    Note(session, "The seed is a whole number\n0 .. 18446744073709551615.");
    return false;
  }
  const NoiseKind kind = state.on[NoiseItemGaussian] ? NoiseKind::Gaussian : NoiseKind::Uniform;
  return ReplacePoints(session, AddNoise(PointsOf(session), kind, rms, *seed));
}

}  // namespace

bool ReplacePoints(Session& session, std::vector<float> points) {
  if (FirstPointBeyond(points, kVoltLimit)) {
    session.toolkit.ShowMessageBox(-1, -1, "Error:", "This operation will exceed the\nmaximum voltages allowed.");
    return false;
  }
  Waveform& waveform = session.waveform;
  session.view.EraseTrace();
  waveform.points = std::move(points);
  RecomputeMinMax(session);
  waveform.amplitudeVpp = waveform.isDc == 1 ? 0.0f : waveform.maxVolts - waveform.minVolts;
  return true;
}

void DrawProcessed(Session& session, int countBefore) {
  Waveform& waveform = session.waveform;
  session.view.EraseTrace();  // the trace of a waveform left as it was
  if (waveform.pointCount() == countBefore) {
    session.view.DrawPoints(session.window.first, session.window.end);
  } else {
    session.view.DrawPoints(0, waveform.pointCount());
  }
}

void ResampleWaveform(Session& session) {
  const int before = session.waveform.pointCount();
  Form& form = session.synth.resampleForm;
  form.state.text[ResampleItemPoints] = std::to_string(before);
  RunProcessForm(session, form, ResampleItemPoints, ResampleItemOkay, [&session] { return ApplyResample(session); });
  DrawProcessed(session, before);
}

void FilterWaveform(Session& session) {
  const int before = session.waveform.pointCount();
  RunProcessForm(session, session.synth.filterForm, FilterItemLowPass, FilterItemOkay,
                 [&session] { return ApplyFilterForm(session); });
  DrawProcessed(session, before);
}

void AddNoiseToWaveform(Session& session) {
  const int before = session.waveform.pointCount();
  RunProcessForm(session, session.synth.noiseForm, NoiseItemGaussian, NoiseItemOkay,
                 [&session] { return ApplyNoise(session); });
  DrawProcessed(session, before);
}

void RepeatWaveform(Session& session) {
  const int before = session.waveform.pointCount();
  if (before == 0) return;  // nothing to repeat (the menu is greyed out then)
  const int most = MaxPoints / before;
  if (most < 2) {
    Note(session, Format("%d points cannot be repeated\nwithin 16300 points.", before));
  } else if (const std::optional<std::int16_t> times = AskInteger(
                 session.toolkit,
                 Format("Enter how many times the waveform is to be repeated.\nMin=2, Max= %d.  Press Esc to cancel.", most),
                 2, static_cast<std::int16_t>(most))) {
    ReplacePoints(session, RepeatPoints(PointsOf(session), *times));
  }
  DrawProcessed(session, before);
}

void NormaliseWaveform(Session& session) {
  const int before = session.waveform.pointCount();
  ReplacePoints(session, NormalisePoints(PointsOf(session), kVoltLimit));
  DrawProcessed(session, before);
}

void RemoveDcFromWaveform(Session& session) {
  const int before = session.waveform.pointCount();
  ReplacePoints(session, RemoveDcPoints(PointsOf(session)));
  DrawProcessed(session, before);
}

void InvertWaveform(Session& session) {
  const int before = session.waveform.pointCount();
  ReplacePoints(session, InvertPoints(PointsOf(session)));
  DrawProcessed(session, before);
}
