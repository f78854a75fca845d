#include "bench_session.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/graphics.h"

BenchSession::BenchSession(int width, int height) : canvas(width, height, Colour::White) {
  session = std::make_unique<Session>(toolkit, canvas, os);
}

void InstallDownloadSine(Waveform& waveform) {
  std::vector<float> points(MaxPoints);
  for (int i = 0; i < MaxPoints; ++i) {
    points[i] = static_cast<float>(2.0 * std::sin(2.0 * M_PI * 10.0 * i / MaxPoints));
  }
  waveform.SetPoints(std::move(points), NominalAmplitude::Kept);
  waveform.SetAmplitude(4.0f);
}
