#include "synth/filters.h"

#include <cmath>
#include <numbers>

#include "core/text_format.h"
#include "synth/real_transform.h"

namespace {

constexpr double kPi = std::numbers::pi;

// An analog section (c0 s^2 + c1 s + c2) / (d0 s^2 + d1 s + d2), its corner
// at 1 rad/s, by the bilinear transform s = k (1 - z^-1) / (1 + z^-1).
Biquad Bilinear(double c0, double c1, double c2, double d0, double d1, double d2, double k) {
  const double kk = k * k;
  const double a0 = d0 * kk + d1 * k + d2;
  return {(c0 * kk + c1 * k + c2) / a0, 2.0 * (c2 - c0 * kk) / a0, (c0 * kk - c1 * k + c2) / a0,
          2.0 * (d2 - d0 * kk) / a0, (d0 * kk - d1 * k + d2) / a0};
}

// A first-order analog section (c1 s + c2) / (d1 s + d2).
Biquad BilinearFirst(double c1, double c2, double d1, double d2, double k) {
  const double a0 = d1 * k + d2;
  return {(c1 * k + c2) / a0, (c2 - c1 * k) / a0, 0.0, (d2 - d1 * k) / a0, 0.0};
}

void AddButterworth(std::vector<Biquad>& sections, bool highPass, double corner, int order, double sampleRate) {
  const double k = 1.0 / std::tan(kPi * corner / sampleRate);
  for (int i = 0; i < order / 2; ++i) {
    const double damping = 2.0 * std::sin(kPi * (2 * i + 1) / (2.0 * order));
    sections.push_back(highPass ? Bilinear(1, 0, 0, 1, damping, 1, k) : Bilinear(0, 0, 1, 1, damping, 1, k));
  }
  if (order % 2 == 1) sections.push_back(highPass ? BilinearFirst(1, 0, 1, 1, k) : BilinearFirst(0, 1, 1, 1, k));
}

// Runs the sections over the values from rest (transposed direct form II),
// each value through every section in turn, so that the sections' chains
// of arithmetic overlap.
void RunSections(const std::vector<Biquad>& sections, std::vector<double>& values) {
  std::vector<double> z1(sections.size(), 0.0), z2(sections.size(), 0.0);
  for (double& v : values) {
    double in = v;
    for (std::size_t k = 0; k < sections.size(); ++k) {
      const Biquad& s = sections[k];
      const double out = s.b0 * in + z1[k];
      z1[k] = s.b1 * in - s.a1 * out + z2[k];
      z2[k] = s.b2 * in - s.a2 * out;
      in = out;
    }
    v = in;
  }
}

// A centred moving average of `length` (odd) points: around the record
// when periodic, else over the points there are near either end.
void Smooth(std::vector<double>& values, int length, bool periodic) {
  const int n = static_cast<int>(values.size());
  const int half = length / 2;
  std::vector<double> sums(static_cast<std::size_t>(n) + 1, 0.0);
  for (int i = 0; i < n; ++i) sums[i + 1] = sums[i] + values[i];
  std::vector<double> out(values.size());
  for (int i = 0; i < n; ++i) {
    int first = i - half, last = i + half;  // inclusive
    if (periodic) {
      // Whole turns of the record, then the part that wraps.
      double total = 0.0;
      for (int j = first; j <= last;) {
        const int index = ((j % n) + n) % n;
        const int run = std::min(last - j + 1, n - index);
        total += sums[index + run] - sums[index];
        j += run;
      }
      out[i] = total / length;
    } else {
      first = std::max(first, 0);
      last = std::min(last, n - 1);
      out[i] = (sums[last + 1] - sums[first]) / (last - first + 1);
    }
  }
  values = std::move(out);
}

// The steady state of the sections on the record that repeats: each DFT
// line times the response at its frequency.
void FilterPeriodic(std::vector<double>& values, const std::vector<Biquad>& sections, double sampleRate) {
  const int n = static_cast<int>(values.size());
  RealTransform& transform = RealTransform::OfLength(n);
  std::copy(values.begin(), values.end(), transform.Values().begin());
  transform.Forward();
  const std::span<std::complex<double>> lines = transform.Lines();
  for (int k = 0; k <= n / 2; ++k) lines[k] *= Response(sections, k * sampleRate / n, sampleRate) / static_cast<double>(n);
  transform.Backward();
  std::copy(transform.Values().begin(), transform.Values().end(), values.begin());
}

}  // namespace

std::optional<BoxContent> CheckFilter(const FilterRequest& request, int count, double sampleRate) {
  const double nyquist = sampleRate / 2.0;
  if (request.order < MinFilterOrder || request.order > MaxFilterOrder) {
    return BoxOf(BoxId::FilterOrderOutside, {std::to_string(MinFilterOrder), std::to_string(MaxFilterOrder)});
  }
  const auto outside = [nyquist](double corner) { return !(corner > 0.0 && corner < nyquist); };
  if (outside(request.corner) || (request.kind == FilterKind::BandPass && outside(request.upperCorner))) {
    return BoxOf(BoxId::FilterCornerOutside, {Format("%.10g", nyquist)});
  }
  if (request.kind == FilterKind::BandPass && request.upperCorner <= request.corner) {
    return BoxOf(BoxId::FilterCornersCrossed);
  }
  if (request.kind == FilterKind::Smoothing && SmoothingLength(request.corner, sampleRate) > count) {
    return BoxOf(BoxId::SmoothingTooLong,
                 {std::to_string(SmoothingLength(request.corner, sampleRate)), std::to_string(count)});
  }
  return std::nullopt;
}

int SmoothingLength(double corner, double sampleRate) {
  const double points = sampleRate / corner;
  const int odd = 2 * static_cast<int>(std::lround((points - 1.0) / 2.0)) + 1;
  return std::max(odd, 3);
}

std::vector<Biquad> ButterworthSections(const FilterRequest& request, double sampleRate) {
  std::vector<Biquad> sections;
  switch (request.kind) {
    case FilterKind::LowPass:
      AddButterworth(sections, false, request.corner, request.order, sampleRate);
      break;
    case FilterKind::HighPass:
      AddButterworth(sections, true, request.corner, request.order, sampleRate);
      break;
    case FilterKind::BandPass:
      AddButterworth(sections, true, request.corner, request.order, sampleRate);
      AddButterworth(sections, false, request.upperCorner, request.order, sampleRate);
      break;
    case FilterKind::Smoothing:
      break;
  }
  return sections;
}

std::complex<double> Response(const std::vector<Biquad>& sections, double hertz, double sampleRate) {
  const std::complex<double> z1 = std::polar(1.0, -2.0 * kPi * hertz / sampleRate);  // z^-1
  std::complex<double> response = 1.0;
  for (const Biquad& s : sections) {
    response *= (s.b0 + z1 * (s.b1 + z1 * s.b2)) / (1.0 + z1 * (s.a1 + z1 * s.a2));
  }
  return response;
}

std::vector<float> ApplyFilter(std::span<const float> points, double sampleRate, const FilterRequest& request) {
  std::vector<double> values(points.begin(), points.end());
  if (request.kind == FilterKind::Smoothing) {
    const int length = SmoothingLength(request.corner, sampleRate);
    for (int pass = 0; pass < request.order; ++pass) Smooth(values, length, request.periodic);
  } else {
    const std::vector<Biquad> sections = ButterworthSections(request, sampleRate);
    if (request.periodic) {
      FilterPeriodic(values, sections, sampleRate);
    } else {
      RunSections(sections, values);
    }
  }
  return std::vector<float>(values.begin(), values.end());
}
