#pragma once

#include <cstdint>

// A range of points start .. start+length-1; length 0 marks nothing.
struct PointRange {
  std::int16_t start = 0;
  std::int16_t length = 0;

  bool Empty() const { return length == 0; }
  bool operator==(const PointRange&) const = default;
};
