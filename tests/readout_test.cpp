#include "display/readout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "display/trace_columns.h"
#include "model/waveform.h"

namespace {

// 640 x 480: the plot spans pixels 79 .. 609 (530 columns), rows 59 .. 444.
const ScreenLayout kLayout = ComputeLayout(640, 480);

TEST(PointAtPixelX, InvertsTheTracesPixelMapping) {
  struct Case {
    const char* name;
    int x;
    int first;
    int end;
    int pointCount;
    std::optional<int> point;
  };
  const Case cases[] = {
      // Short, full view: points 5.35 pixels apart, from x = 79.
      {"short: first column", 79, 0, 100, 100, 0},
      {"short: nearer the first", 81, 0, 100, 100, 0},
      {"short: nearer the second", 82, 0, 100, 100, 1},
      {"short: middle", 344, 0, 100, 100, 50},  // points 49 and 50 at 341 and 346
      {"short: right edge", 609, 0, 100, 100, 99},
      {"short: left of the plot", 78, 0, 100, 100, std::nullopt},
      {"short: right of the plot", 610, 0, 100, 100, std::nullopt},
      // Short, zoomed to 20 .. 39: 27.9 pixels apart.
      {"zoomed short: left edge", 79, 20, 40, 100, 20},
      {"zoomed short: between", 93, 20, 40, 100, 21},  // 79 and 106
      {"zoomed short: right edge", 609, 20, 40, 100, 39},
      {"two points: a tie takes the lower", 344, 50, 52, 100, 50},
      // Long, full view: one point per column, 1000/530 apart.
      {"long: first column", 79, 0, 1000, 1000, 0},
      {"long: second column", 80, 0, 1000, 1000, 2},
      {"long: last column", 608, 0, 1000, 1000, 998},  // the trace never reaches 999
      {"long: right frame", 609, 0, 1000, 1000, 998},
      // Long, zoomed to 1000 .. 1999 and to 100 .. 699.
      {"zoomed long", 80, 1000, 2000, 16300, 1002},
      {"zoomed long: middle", 344, 100, 700, 1000, 400},
      // Nothing to show.
      {"no waveform", 300, 0, 0, 0, std::nullopt},
      {"window past the count", 300, 0, 100, 0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PointAtPixelX(c.x, kLayout, c.first, c.end, c.pointCount), c.point) << c.name;
}

TEST(PointAtPixelX, FindsEachPointOfAShortTraceAtItsOwnPixel) {
  for (const int n : {2, 8, 100, 530}) {
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(PointAtPixelX(TracePointX(i, n, kLayout), kLayout, 10, 10 + n, 1000), 10 + i) << n << " " << i;
    }
  }
}

TEST(ReadoutText, ShowsThePointItsVoltageAndItsTimeInsideThePlotOnly) {
  Waveform waveform;
  std::vector<float> points(100);
  for (int i = 0; i < 100; ++i) points[static_cast<size_t>(i)] = -0.5f + 0.01f * static_cast<float>(i);
  waveform.SetPoints(std::move(points), NominalAmplitude::Kept);
  ViewWindow window;
  window.first = 0;
  window.end = 100;
  waveform.sampleRate = 40000000.0f;
  window.traceDrawn = true;
  EXPECT_EQ(ReadoutText(waveform, window, kLayout, 344, 200), "Point 50   0.0000 V   1.250 µs");
  EXPECT_EQ(ReadoutText(waveform, window, kLayout, 79, 59), "Point 0   -0.5000 V   0.000 s");
  EXPECT_EQ(ReadoutText(waveform, window, kLayout, 609, 444), "Point 99   0.4900 V   2.475 µs");
  EXPECT_EQ(ReadoutText(waveform, window, kLayout, 344, 58), "");   // above the plot
  EXPECT_EQ(ReadoutText(waveform, window, kLayout, 344, 445), "");  // below it
  EXPECT_EQ(ReadoutText(waveform, window, kLayout, 40, 200), "");   // left of it
  window.traceDrawn = false;
  EXPECT_EQ(ReadoutText(waveform, window, kLayout, 344, 200), "");
}

}  // namespace
