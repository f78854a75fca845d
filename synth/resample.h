#pragma once

#include <span>
#include <string>
#include <vector>

// Band-limited resampling of a run of points to another count.

// The points as one period of a record that repeats, resampled to count
// points over the same period by the DFT: the lines below both Nyquist
// frequencies are kept as they are (an even count's Nyquist line split or
// joined as the two halves of one line), so a record whose lines all lie
// below them comes back exactly, at any time. count >= 1.
std::vector<float> ResamplePeriodic(std::span<const float> points, int count);

// The points as a signal that starts and ends, resampled by libsamplerate's
// best sinc converter at `ratio` output points a point (the output's point
// j lies at input point j / ratio), count points of it; the last points are
// held at the converter's last value where it gives fewer. Empty error on
// success, else libsamplerate's own message.
std::string ResampleSinc(std::span<const float> points, int count, double ratio, std::vector<float>& out);
