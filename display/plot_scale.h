#pragma once

#include <string>

// The vertical scale of the trace now on the screen.
struct PlotScale {
  int scaleIndex = 0;
  std::string scaleLabel = "volt/div";
  float waveSpan = 0.0f;
  float windowSpan = 0.0f;
  float bottomVolts = 0.0f;
  float topVolts = 0.0f;
  int minOffsetPixels = 0;
  int traceHeightPixels = 0;
  int maxOffsetPixels = 0;
  // The trace was drawn in a window kept from an earlier drawing rather
  // than fitted to it (the draw mode): a flat trace then lies at its level.
  bool held = false;
};
