#pragma once

#include <span>
#include <string>
#include <vector>

// Resampling a run of points to another count.

// The points as a signal that starts and ends, resampled by libsamplerate's
// best sinc converter at `ratio` output points a point (the output's point
// j lies at input point j / ratio), count points of it; the last points are
// held at the converter's last value where it gives fewer. Empty error on
// success, else libsamplerate's own message.
std::string ResampleSinc(std::span<const float> points, int count, double ratio, std::vector<float>& out);
