#pragma once

#include <array>
#include <cstdint>

#include "model/point_range.h"

// What the user has marked on the plot, beside the visible window: a
// selected range of points and two vertical cursors (-1 while not placed).
// These are view state: they take no undo step.
struct ViewMarks {
  PointRange selection;
  std::array<int, 2> cursors{-1, -1};
};
