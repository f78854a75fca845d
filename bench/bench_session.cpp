#include "bench_session.h"

#include <cmath>

#include "platform/graphics.h"

BenchSession::BenchSession(int width, int height) : canvas(width, height, Colour::White) {
  session = std::make_unique<Session>(toolkit, canvas, os);
}

void InstallDownloadSine(Waveform& waveform) {
  waveform.points.resize(MaxPoints);
  for (int i = 0; i < MaxPoints; ++i) {
    waveform.points[i] = static_cast<float>(2.0 * std::sin(2.0 * M_PI * 10.0 * i / MaxPoints));
  }
  waveform.minVolts = -2.0f;
  waveform.maxVolts = 2.0f;
  waveform.amplitudeVpp = 4.0f;
  waveform.isDc = 0;
}
