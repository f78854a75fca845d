#include "core/sinc_resample.h"

#include <samplerate.h>

#include <algorithm>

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
