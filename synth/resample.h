#pragma once

#include <span>
#include <vector>

// Band-limited resampling of a record that repeats to another count (the
// sinc resampling of a one-shot signal: core/sinc_resample.h).

// The points as one period of a record that repeats, resampled to count
// points over the same period by the DFT: the lines below both Nyquist
// frequencies are kept as they are (an even count's Nyquist line split or
// joined as the two halves of one line), so a record whose lines all lie
// below them comes back exactly, at any time. count >= 1.
std::vector<float> ResamplePeriodic(std::span<const float> points, int count);
