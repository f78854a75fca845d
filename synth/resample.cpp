#include "synth/resample.h"

#include <fftw3.h>
#include <samplerate.h>

#include <algorithm>

std::vector<float> ResamplePeriodic(std::span<const float> points, int count) {
  const int n = static_cast<int>(points.size());
  const int lines = std::min(n, count) / 2 + 1;
  std::vector<double> in(points.begin(), points.end());
  std::vector<fftw_complex> spectrum(static_cast<std::size_t>(n / 2 + 1));
  fftw_plan forward = fftw_plan_dft_r2c_1d(n, in.data(), spectrum.data(), FFTW_ESTIMATE);
  fftw_execute(forward);
  fftw_destroy_plan(forward);

  std::vector<fftw_complex> resized(static_cast<std::size_t>(count / 2 + 1));
  for (auto& line : resized) line[0] = line[1] = 0.0;
  for (int k = 0; k < lines; ++k) {
    resized[k][0] = spectrum[k][0];
    resized[k][1] = spectrum[k][1];
  }
  // The Nyquist line of the shorter count holds both halves of a line that
  // the longer one splits between +k and -k.
  const int shorter = std::min(n, count);
  if (shorter % 2 == 0 && n != count) {
    const double share = count < n ? 2.0 : 0.5;
    resized[shorter / 2][0] *= share;
    resized[shorter / 2][1] *= share;
  }
  std::vector<double> values(static_cast<std::size_t>(count));
  fftw_plan backward = fftw_plan_dft_c2r_1d(count, resized.data(), values.data(), FFTW_ESTIMATE);
  fftw_execute(backward);
  fftw_destroy_plan(backward);
  std::vector<float> out(static_cast<std::size_t>(count));
  const double scale = 1.0 / n;  // FFTW's transforms are unnormalised
  std::transform(values.begin(), values.end(), out.begin(), [scale](double v) { return static_cast<float>(v * scale); });
  return out;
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
