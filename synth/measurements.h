#pragma once

#include <span>
#include <string>

#include "model/measurements.h"

// The measurements of points (at least one) sampled at sampleRate (> 0).
Measurements Measure(std::span<const float> points, double sampleRate);
