#pragma once

#include <cstdint>
#include <string>

// The vertical scale of the trace now on the screen.
struct PlotScale {
  std::int16_t scaleIndex = 0;
  std::string scaleLabel = "volt/div";
  float waveSpan = 0.0f;
  float windowSpan = 0.0f;
  float bottomVolts = 0.0f;
  float topVolts = 0.0f;
  std::int16_t minOffsetPixels = 0;
  std::int16_t traceHeightPixels = 0;
  std::int16_t maxOffsetPixels = 0;
  // The trace was drawn in a window kept from an earlier drawing rather
  // than fitted to it (the draw mode): a flat trace then lies at its level.
  bool held = false;
};
