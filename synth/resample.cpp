#include "synth/resample.h"

#include <algorithm>

#include "synth/real_transform.h"

std::vector<float> ResamplePeriodic(std::span<const float> points, int count) {
  const int n = static_cast<int>(points.size());
  RealTransform& from = RealTransform::OfLength(n);
  std::copy(points.begin(), points.end(), from.Values().begin());
  from.Forward();
  RealTransform& to = RealTransform::OfLength(count);
  const std::span<std::complex<double>> lines = to.Lines();
  // The lines below both Nyquist frequencies, scaled by 1/n for FFTW's
  // unnormalised transforms; none above.
  const int kept = std::min(n, count) / 2 + 1;
  const double scale = 1.0 / n;
  std::transform(from.Lines().begin(), from.Lines().begin() + kept, lines.begin(),
                 [scale](std::complex<double> line) { return line * scale; });
  std::fill(lines.begin() + kept, lines.end(), 0.0);
  // The Nyquist line of the shorter count holds both halves of a line that
  // the longer one splits between +k and -k.
  const int shorter = std::min(n, count);
  if (shorter % 2 == 0 && n != count) lines[shorter / 2] *= count < n ? 2.0 : 0.5;
  to.Backward();
  return std::vector<float>(to.Values().begin(), to.Values().end());
}
