#pragma once

#include <functional>
#include <span>

// The raw shapes, written into points (the waveform's first N elements, N =
// points.size()). No element outside the span is read or written. Each
// generator reports its progress value at every step of its loop. The
// progress answers the next value that could show anything new (value + 1
// when every one may): the generators whose progress is the point index go
// on to that point before they report again.
using ShapeProgress = std::function<int(int progressValue)>;

// The value of pi the shapes are computed with.
inline constexpr double ShapePi = 3.14159265359;

// sin(i * w) with w = P / (N - 1) * 2 pi: P whole periods from the first point
// to the last, both on a zero crossing. Progress: the point index.
void FillSine(std::span<float> points, int periods, const ShapeProgress& progress);
// Each period low (-Vpp/2) then high (+Vpp/2) from its middle, in volts.
// Progress: the truncated running position.
void FillSquare(std::span<float> points, int periods, float amplitudeVpp, const ShapeProgress& progress);
// A ramp rising from 0 by 1 a point in each period. Progress: period start in
// whole points plus the position in the period.
void FillSaw(std::span<float> points, int periods, const ShapeProgress& progress);
// 0 at each period boundary, rising by 1 a point toward the middle of the
// period. Progress: twice the position in the period plus the period start.
void FillTriangle(std::span<float> points, int periods, const ShapeProgress& progress);
// exp(b * i / N). Progress: the point index.
void FillExponential(std::span<float> points, double b, const ShapeProgress& progress);
// sin(i * P / N * 2 pi) * exp(b * i / N). Progress: the point index.
void FillDampedSine(std::span<float> points, int periods, double b, const ShapeProgress& progress);
