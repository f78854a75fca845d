#include "synth/resample.h"

#include <samplerate.h>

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

std::string ResampleSinc(std::span<const float> points, int count, double ratio, std::vector<float>& out) {
  out.assign(static_cast<std::size_t>(count), 0.0f);
  SRC_DATA data{};
  data.data_in = points.data();
  data.input_frames = static_cast<long>(points.size());
  data.data_out = out.data();
  data.output_frames = count;
  data.src_ratio = ratio;
  data.end_of_input = 1;
  if (const int error = src_simple(&data, SRC_SINC_BEST_QUALITY, 1); error != 0) {
    out.clear();
    return src_strerror(error);
  }
  if (data.output_frames_gen == 0) {
    out.clear();
    return "the converter gave no points";
  }
  std::fill(out.begin() + data.output_frames_gen, out.end(), out[data.output_frames_gen - 1]);
  return "";
}
