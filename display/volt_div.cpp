#include "display/volt_div.h"

#include <cmath>

const VoltDivEntry VoltDivTable[VoltDivCount] = {
    {"2mV/div", 0.016f}, {"5mV/div", 0.04f},  {"10mV/div", 0.08f}, {"20mV/div", 0.16f},
    {"50mV/div", 0.4f},  {"0.1V/div", 0.8f},  {"0.2V/div", 1.6f},  {"0.5V/div", 4.0f},
    {"1.0V/div", 8.0f},  {"2.0V/div", 16.0f},
};

namespace {

void TakeEntry(PlotScale& scale, int index) {
  scale.scaleIndex = index;
  scale.scaleLabel = VoltDivTable[index].label;
  scale.windowSpan = VoltDivTable[index].span;
}

}  // namespace

bool ChooseScale(PlotScale& scale) {
  for (int i = 0; i < VoltDivCount; ++i) {
    if (VoltDivTable[i].span >= scale.waveSpan) {
      TakeEntry(scale, i);
      return true;
    }
  }
  return false;
}

bool FitScale(PlotScale& scale, float minVolts, float maxVolts, int rowUnit) {
  if (!ChooseScale(scale)) return false;
  const double span = scale.waveSpan;
  for (;;) {
    const float d = 0.125f * scale.windowSpan;
    const long n = static_cast<long>(span / d);
    if (n == 8) {
      scale.minOffsetPixels = 0;
      scale.bottomVolts = minVolts;
      scale.topVolts = static_cast<float>(static_cast<double>(scale.bottomVolts) + 8.0 * d);
      break;
    }
    const long k = static_cast<long>(static_cast<double>(minVolts) / d);
    if (minVolts < 0.0f) {
      scale.bottomVolts = static_cast<float>(static_cast<double>(k - 1) * d);
    } else if (minVolts > 0.0f) {
      scale.bottomVolts = static_cast<float>(static_cast<double>(k) * d);
    } else {
      scale.bottomVolts = minVolts;
    }
    scale.topVolts = static_cast<float>(static_cast<double>(scale.bottomVolts) + 8.0 * d);
    const bool fits = scale.topVolts >= maxVolts;
    bool stepped = false;
    if (!fits && scale.scaleIndex != VoltDivCount - 1) {
      TakeEntry(scale, scale.scaleIndex + 1);
      stepped = true;
    }
    // Centre by whole divisions: g is the room below the waveform, h above it.
    double g = static_cast<double>(minVolts) - scale.bottomVolts;
    const double h = scale.windowSpan - (span + g);
    double shift = 0.0;
    if (4.0 * d < h) {
      shift = 2.0 * d;
    } else if (2.0 * d < h) {
      shift = d;
    }
    scale.bottomVolts = static_cast<float>(scale.bottomVolts - shift);
    scale.topVolts = static_cast<float>(scale.topVolts - shift);
    g += shift;
    scale.minOffsetPixels = static_cast<int>(std::abs(static_cast<long>(g / scale.windowSpan * rowUnit * 8)));
    if (!stepped) break;
  }
  scale.traceHeightPixels = static_cast<int>(span / scale.windowSpan * rowUnit * 8.0);
  scale.maxOffsetPixels = 8 * rowUnit - scale.traceHeightPixels - scale.minOffsetPixels;
  return true;
}

bool WindowHolds(const PlotScale& scale, float minVolts, float maxVolts) {
  return scale.windowSpan > 0.0f && minVolts >= scale.bottomVolts && maxVolts <= scale.topVolts;
}

void HoldScale(PlotScale& scale, float minVolts, float maxVolts, int rowUnit) {
  const double pixels = 8.0 * rowUnit / scale.windowSpan;
  scale.minOffsetPixels = static_cast<int>((static_cast<double>(minVolts) - scale.bottomVolts) * pixels);
  scale.traceHeightPixels = static_cast<int>((static_cast<double>(maxVolts) - minVolts) * pixels);
  scale.maxOffsetPixels = 8 * rowUnit - scale.traceHeightPixels - scale.minOffsetPixels;
}

void CentreScaleOn(PlotScale& scale, float volts) {
  constexpr int kVoltPerDivision = 8;
  TakeEntry(scale, kVoltPerDivision);
  const float voltsPerDivision = 0.125f * scale.windowSpan;
  scale.bottomVolts = volts - 4.0f * voltsPerDivision;
  scale.topVolts = volts + 4.0f * voltsPerDivision;
}

int PixelRow(int plotTop, const PlotScale& scale, float p, float maxVolts, float span) {
  const double fraction = (static_cast<double>(p) - maxVolts) / (-static_cast<double>(span));
  return plotTop + scale.maxOffsetPixels + static_cast<int>(fraction * scale.traceHeightPixels);
}
