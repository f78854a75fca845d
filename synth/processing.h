#pragma once

#include <optional>
#include <span>
#include <vector>

// The plain point arithmetic of the Process menu.

// The points k times over.
std::vector<float> RepeatPoints(std::span<const float> points, int times);
// The points with `inserted` put in before point `at` (at = the count
// appends them).
std::vector<float> InsertPoints(std::span<const float> points, std::span<const float> inserted, int at);
// The points scaled about 0 V so that the largest magnitude is `peak`;
// unchanged when every point is 0 V.
std::vector<float> NormalisePoints(std::span<const float> points, float peak);
// The points less their mean.
std::vector<float> RemoveDcPoints(std::span<const float> points);
// The points turned upside down within their own range: v becomes
// max + min - v, so a 0 .. 5 V pulse stays within 0 .. 5 V.
std::vector<float> InvertPoints(std::span<const float> points);

// The first point outside -limit .. +limit (a NaN included), if any.
std::optional<int> FirstPointBeyond(std::span<const float> points, float limit);
