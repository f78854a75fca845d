#include "link/played_volts.h"

#include <cmath>

#include "link/dac_scaling.h"

std::vector<float> PlayedVolts(const WaveformContent& waveform) {
  std::vector<float> played = waveform.points();
  const float range = std::fabs(waveform.maxVolts() - waveform.minVolts());
  if (waveform.isDc() || range == 0.0f) return played;
  const double step = static_cast<double>(range) / 4095.0;
  for (float& point : played) {
    const int code = DacCode(point, waveform.minVolts(), range);
    point = static_cast<float>(waveform.minVolts() + (code + 2048) * step);
  }
  return played;
}
