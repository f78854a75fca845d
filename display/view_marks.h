#pragma once

#include <array>
#include <cstdint>

// A range of points start .. start+length-1; length 0 marks nothing.
struct PointRange {
  std::int16_t start = 0;
  std::int16_t length = 0;

  bool Empty() const { return length == 0; }
  bool operator==(const PointRange&) const = default;
};

// What the user has marked on the plot, beside the visible window: a
// selected range of points and two vertical cursors (-1 while not placed).
// These are view state: they take no undo step.
struct ViewMarks {
  PointRange selection;
  std::array<int, 2> cursors{-1, -1};
};
