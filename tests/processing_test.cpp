// The Process menu's arithmetic and the measurements, against known answers.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <complex>
#include <numbers>
#include <vector>

#include "core/sinc_resample.h"
#include "synth/filters.h"
#include "synth/measurements.h"
#include "synth/noise.h"
#include "synth/processing.h"
#include "synth/resample.h"

namespace {

constexpr double kPi = std::numbers::pi;

// A record of n points made of lines (harmonic, amplitude, phase) that
// repeats: the value at time t in points.
struct Line {
  int harmonic;
  double amplitude;
  double phase;
};
double LinesAt(const std::vector<Line>& lines, double t, int n) {
  double v = 0.0;
  for (const Line& line : lines) v += line.amplitude * std::cos(2.0 * kPi * line.harmonic * t / n + line.phase);
  return v;
}
std::vector<float> Record(const std::vector<Line>& lines, int n) {
  std::vector<float> points(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) points[i] = static_cast<float>(LinesAt(lines, i, n));
  return points;
}

// The amplitude of harmonic k of a record (its DFT line, one-sided).
double Amplitude(const std::vector<float>& points, int k) {
  std::complex<double> sum = 0.0;
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) sum += static_cast<double>(points[i]) * std::polar(1.0, -2.0 * kPi * k * i / n);
  return 2.0 * std::abs(sum) / n;
}

TEST(ResamplePeriodic, ABandLimitedRecordComesBackExactlyAtTheNewTimes) {
  struct Case {
    int from;
    int to;
    std::vector<Line> lines;  // every harmonic below both Nyquist lines
  };
  const std::vector<Case> cases = {
      {1000, 1630, {{1, 1.0, 0.3}, {3, 0.5, -1.0}, {40, 0.25, 2.0}}},
      {1000, 16300, {{5, 2.0, 0.0}, {499, 0.1, 0.7}}},
      {20000, 16300, {{7, 2.0, 0.1}, {8000, 0.5, 1.2}}},
      {1000, 999, {{2, 1.0, 0.0}, {498, 0.3, -0.4}}},
      {999, 64, {{1, 1.0, 0.5}, {31, 0.5, 0.0}}},
      {64, 48, {{23, 1.0, 0.25}}},
  };
  for (const Case& c : cases) {
    const std::vector<float> resampled = ResamplePeriodic(Record(c.lines, c.from), c.to);
    ASSERT_EQ(static_cast<int>(resampled.size()), c.to);
    double worst = 0.0;
    for (int j = 0; j < c.to; ++j) {
      const double t = static_cast<double>(j) * c.from / c.to;  // in old points
      worst = std::max(worst, std::abs(resampled[j] - LinesAt(c.lines, t, c.from)));
    }
    EXPECT_LT(worst, 2e-6) << c.from << " -> " << c.to;
  }
}

TEST(ResamplePeriodic, TheOldPointsAreAmongTheNewOnes) {
  const std::vector<float> record = Record({{3, 1.5, 0.2}, {11, 0.5, 1.0}}, 100);
  const std::vector<float> tripled = ResamplePeriodic(record, 300);
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(tripled[3 * i], record[i], 1e-6) << i;
}

TEST(ResampleSinc, AOneShotSignalKeepsItsShapeFromEndToEnd) {
  // A slow sine and a step, 20000 points to 16300 from the first to the last.
  std::vector<float> sine(20000);
  for (int i = 0; i < 20000; ++i) sine[i] = static_cast<float>(std::sin(2.0 * kPi * 3.0 * i / 19999.0));
  std::vector<float> out;
  ASSERT_EQ(ResampleSinc(sine, 16300, 16299.0 / 19999.0, out), "");
  ASSERT_EQ(out.size(), 16300u);
  for (int j = 200; j < 16100; j += 37) {
    EXPECT_NEAR(out[j], std::sin(2.0 * kPi * 3.0 * j / 16299.0), 1e-3) << j;
  }
  std::vector<float> nothing;
  EXPECT_NE(ResampleSinc(sine, 16300, 1000.0, nothing), "") << "a ratio beyond the converter's is its message";
}

TEST(Noise, ASeedGivesTheSameValuesOnEveryRunAndMachine) {
  // The generator is written out, so these values are the same everywhere.
  NoiseGenerator generator(1);
  EXPECT_EQ(generator.Next(), 0xb3f2af6d0fc710c5ULL);
  EXPECT_EQ(generator.Next(), 0x853b559647364ceaULL);
  // The ziggurat's values of seed 42 as an independent implementation of
  // the same steps gives them; value 10467 comes from the tail beyond 3.44.
  const std::vector<double> unit = MakeNoise(NoiseKind::Gaussian, 1.0, 42, 20000);
  const double expected[] = {-1.859871514548262, -0.08782921926608306, 0.7223823698546106, 1.70398180390361};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(unit[i], expected[i], 1e-14) << i;
  EXPECT_NEAR(unit[10467], 4.262466836257306, 1e-14);
  EXPECT_EQ(std::max_element(unit.begin(), unit.end()) - unit.begin(), 10467);
  double sum = 0.0;
  for (const double v : unit) sum += v;
  EXPECT_NEAR(sum, -36.18325498833125, 1e-9);
  const std::vector<double> first = MakeNoise(NoiseKind::Gaussian, 0.05, 42, 16300);
  EXPECT_EQ(first, MakeNoise(NoiseKind::Gaussian, 0.05, 42, 16300));
  EXPECT_NE(first, MakeNoise(NoiseKind::Gaussian, 0.05, 43, 16300));
  EXPECT_NEAR(first[0], MakeNoise(NoiseKind::Gaussian, 0.05, 42, 1)[0], 0.0) << "a shorter run is the same start";
}

TEST(Noise, HasTheRmsAskedForWithinItsStatistics) {
  const int n = 16300;
  for (const NoiseKind kind : {NoiseKind::Gaussian, NoiseKind::Uniform}) {
    for (const std::uint64_t seed : {1ULL, 2ULL, 12345678901234567ULL}) {
      const std::vector<double> noise = MakeNoise(kind, 0.05, seed, n);
      double sum = 0.0, squares = 0.0, peak = 0.0;
      for (const double v : noise) {
        sum += v;
        squares += v * v;
        peak = std::max(peak, std::abs(v));
      }
      // The RMS of n values is within a few standard errors (0.56 % for a
      // Gaussian, 0.35 % for a uniform) of the RMS asked for.
      EXPECT_NEAR(std::sqrt(squares / n), 0.05, 0.05 * 0.025) << static_cast<int>(kind) << " seed " << seed;
      EXPECT_NEAR(sum / n, 0.0, 0.05 * 4.0 / std::sqrt(n));
      if (kind == NoiseKind::Uniform) EXPECT_LE(peak, 0.05 * std::sqrt(3.0));
      if (kind == NoiseKind::Gaussian) EXPECT_GT(peak, 0.05 * 3.0) << "the tails are there";
    }
  }
}

// |H| of a Butterworth low-pass of the order after the bilinear transform.
double ButterworthGain(double f, double corner, int order, double rate) {
  const double ratio = std::tan(kPi * f / rate) / std::tan(kPi * corner / rate);
  return 1.0 / std::sqrt(1.0 + std::pow(ratio, 2 * order));
}

TEST(Filters, APeriodicFilterScalesEachHarmonicByItsResponse) {
  // 1000 points at 1 MHz: harmonic k lies at k kHz.
  const double rate = 1e6;
  const std::vector<float> record = Record({{2, 1.0, 0.0}, {10, 1.0, 0.5}, {60, 1.0, 1.0}}, 1000);
  struct Case {
    FilterKind kind;
    double corner, upper;
    int order;
    double gain2, gain10, gain60;
  };
  const double lp2 = ButterworthGain(2e3, 10e3, 4, rate), lp60 = ButterworthGain(60e3, 10e3, 4, rate);
  const double hp2 = ButterworthGain(10e3, 2e3, 3, rate), hp60 = ButterworthGain(10e3, 60e3, 3, rate);
  const Case cases[] = {
      {FilterKind::LowPass, 10e3, 0, 4, lp2, std::sqrt(0.5), lp60},
      // A high-pass's gain at f is the low-pass's at the mirrored ratio.
      {FilterKind::HighPass, 10e3, 0, 3, hp2, std::sqrt(0.5), hp60},
      {FilterKind::BandPass, 10e3, 20e3, 2, ButterworthGain(10e3, 2e3, 2, rate) * ButterworthGain(2e3, 20e3, 2, rate),
       std::sqrt(0.5) * ButterworthGain(10e3, 20e3, 2, rate),
       ButterworthGain(10e3, 60e3, 2, rate) * ButterworthGain(60e3, 20e3, 2, rate)},
  };
  for (const Case& c : cases) {
    FilterRequest request{c.kind, c.corner, c.upper, c.order, true};
    ASSERT_FALSE(CheckFilter(request, 1000, rate));
    const std::vector<float> out = ApplyFilter(record, rate, request);
    EXPECT_NEAR(Amplitude(out, 2), c.gain2, 1e-5) << static_cast<int>(c.kind);
    EXPECT_NEAR(Amplitude(out, 10), c.gain10, 1e-5) << static_cast<int>(c.kind);
    EXPECT_NEAR(Amplitude(out, 60), c.gain60, 1e-5) << static_cast<int>(c.kind);
  }
  // The low-pass keeps the harmonic below the corner and removes the one far above.
  EXPECT_GT(lp2, 0.999);
  EXPECT_LT(lp60, 1e-3);
}

TEST(Filters, OneShotFromRestSettlesIntoThePeriodicResult) {
  const double rate = 1e6;
  const std::vector<float> record = Record({{3, 1.0, 0.0}, {40, 0.5, 0.3}}, 500);
  const FilterRequest periodic{FilterKind::LowPass, 20e3, 0, 4, true};
  FilterRequest oneShot = periodic;
  oneShot.periodic = false;
  const std::vector<float> steady = ApplyFilter(record, rate, periodic);
  const std::vector<float> started = ApplyFilter(RepeatPoints(record, 6), rate, oneShot);
  EXPECT_GT(std::abs(started[0] - steady[0]), 0.5) << "one shot starts from 0 V";
  for (int i = 0; i < 500; ++i) EXPECT_NEAR(started[5 * 500 + i], steady[i], 1e-5) << i;
}

TEST(Filters, SmoothingRemovesTheLineAtItsCornerAndKeepsDc) {
  // A moving average of 11 points removes a sine of period 11 points.
  const int n = 1100;
  const double rate = 11e6;
  ASSERT_EQ(SmoothingLength(1e6, rate), 11);
  std::vector<float> points(n);
  for (int i = 0; i < n; ++i) points[i] = static_cast<float>(1.0 + std::sin(2.0 * kPi * i / 11.0));
  const std::vector<float> periodic = ApplyFilter(points, rate, {FilterKind::Smoothing, 1e6, 0, 1, true});
  for (int i = 0; i < n; ++i) EXPECT_NEAR(periodic[i], 1.0, 1e-5) << i;
  // One shot: the ends average the points there are, no zeros from outside.
  const std::vector<float> ramp = {0, 1, 2, 3, 4, 5, 6, 7};
  const std::vector<float> smoothed = ApplyFilter(ramp, 3e6, {FilterKind::Smoothing, 1e6, 0, 1, false});
  EXPECT_EQ(smoothed, (std::vector<float>{0.5f, 1, 2, 3, 4, 5, 6, 6.5f}));
}

TEST(Filters, BadRequestsAreRefusedWithTheirReason) {
  const double rate = 1e6;
  struct Case {
    FilterRequest request;
    BoxContent says;
  };
  const BoxContent corner = BoxOf(BoxId::FilterCornerOutside, {"500000"});
  const BoxContent order = BoxOf(BoxId::FilterOrderOutside, {"1", "8"});
  const Case cases[] = {
      {{FilterKind::LowPass, 500e3, 0, 2, true}, corner},
      {{FilterKind::HighPass, 600e3, 0, 2, true}, corner},
      {{FilterKind::LowPass, 0.0, 0, 2, true}, corner},
      {{FilterKind::LowPass, 1e3, 0, 9, true}, order},
      {{FilterKind::LowPass, 1e3, 0, 0, true}, order},
      {{FilterKind::BandPass, 2e3, 1e3, 2, true}, BoxOf(BoxId::FilterCornersCrossed)},
      {{FilterKind::BandPass, 2e3, 500e3, 2, true}, corner},
      {{FilterKind::Smoothing, 1e3, 0, 1, true}, BoxOf(BoxId::SmoothingTooLong, {"1001", "1000"})},
  };
  for (const Case& c : cases) {
    const std::optional<BoxContent> fault = CheckFilter(c.request, 1000, rate);
    ASSERT_TRUE(fault) << c.says.text;
    EXPECT_EQ(fault->id, c.says.id) << c.says.text;
    EXPECT_EQ(fault->title, c.says.title);
    EXPECT_EQ(fault->text, c.says.text);
  }
}

TEST(Measurements, KnownAnswers) {
  const double rate = 1e6;
  // A sine of 5 whole periods over 1000 points, 2 V peak.
  std::vector<float> sine(1000);
  for (int i = 0; i < 1000; ++i) sine[i] = static_cast<float>(2.0 * std::sin(2.0 * kPi * 5.0 * i / 1000.0));
  const Measurements s = Measure(sine, rate);
  EXPECT_NEAR(s.rms, std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(s.acRms, std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(s.mean, 0.0, 1e-6);
  EXPECT_NEAR(s.crestFactor, std::sqrt(2.0), 1e-5);
  EXPECT_DOUBLE_EQ(s.frequency, 5.0 * rate / 1000.0);
  EXPECT_DOUBLE_EQ(s.period, 200e-6);
  EXPECT_DOUBLE_EQ(s.duration, 1e-3);
  EXPECT_NEAR(s.dutyCycle, 0.5, 0.002);

  // A pulse 1 V for 250 of 1000 points on 0 V: its duty, levels and DC.
  std::vector<float> pulse(1000, 0.0f);
  std::fill(pulse.begin() + 100, pulse.begin() + 350, 1.0f);
  const Measurements p = Measure(pulse, rate);
  EXPECT_DOUBLE_EQ(p.dutyCycle, 0.25);
  EXPECT_DOUBLE_EQ(p.mean, 0.25);
  EXPECT_DOUBLE_EQ(p.peakToPeak, 1.0);
  EXPECT_NEAR(p.rms, 0.5, 1e-12);
  EXPECT_NEAR(p.acRms, std::sqrt(0.25 - 0.0625), 1e-12);
  EXPECT_NEAR(p.riseTime, 0.8e-6, 1e-12) << "a one-point step: 10 % to 90 % of one interval";
  EXPECT_NEAR(p.fallTime, 0.8e-6, 1e-12);
  EXPECT_DOUBLE_EQ(p.frequency, 1e3);

  // A ramp from -1 V to +1 V over 1001 points, then back down in 101.
  std::vector<float> ramp;
  for (int i = 0; i <= 1000; ++i) ramp.push_back(static_cast<float>(-1.0 + i / 500.0));
  for (int i = 1; i <= 100; ++i) ramp.push_back(static_cast<float>(1.0 - i / 50.0));
  const Measurements r = Measure(ramp, rate);
  EXPECT_NEAR(r.riseTime, 800e-6, 1e-9);
  EXPECT_NEAR(r.fallTime, 80e-6, 1e-9);

  // A DC level has no edge, no fundamental and no duty cycle.
  const Measurements dc = Measure(std::vector<float>(100, 1.5f), rate);
  EXPECT_DOUBLE_EQ(dc.rms, 1.5);
  EXPECT_DOUBLE_EQ(dc.acRms, 0.0);
  EXPECT_TRUE(std::isnan(dc.frequency));
  EXPECT_TRUE(std::isnan(dc.riseTime));
  EXPECT_TRUE(std::isnan(dc.dutyCycle));
}

TEST(Processing, PointArithmetic) {
  const std::vector<float> points = {0.0f, 1.0f, -2.0f, 3.0f};
  EXPECT_EQ(RepeatPoints(points, 3).size(), 12u);
  EXPECT_EQ(RepeatPoints(points, 2), (std::vector<float>{0, 1, -2, 3, 0, 1, -2, 3}));
  EXPECT_EQ(InsertPoints(points, std::vector<float>{9, 8}, 1), (std::vector<float>{0, 9, 8, 1, -2, 3}));
  EXPECT_EQ(InsertPoints(points, std::vector<float>{9}, 4), (std::vector<float>{0, 1, -2, 3, 9}));
  EXPECT_EQ(InsertPoints(points, std::vector<float>{9}, 0), (std::vector<float>{9, 0, 1, -2, 3}));
  EXPECT_EQ(NormalisePoints(points, 5.0f), (std::vector<float>{0, 5.0f / 3, -10.0f / 3, 5}));
  EXPECT_EQ(NormalisePoints(std::vector<float>{0, 0}, 5.0f), (std::vector<float>{0, 0}));
  EXPECT_EQ(RemoveDcPoints(points), (std::vector<float>{-0.5f, 0.5f, -2.5f, 2.5f}));
  // Upside down within -2 .. 3.
  EXPECT_EQ(InvertPoints(points), (std::vector<float>{1, 0, 3, -2}));
  EXPECT_EQ(FirstPointBeyond(std::vector<float>{1, 5, -5.001f}, 5.0f), 2);
  EXPECT_EQ(FirstPointBeyond(std::vector<float>{1, NAN}, 5.0f), 1);
  EXPECT_EQ(FirstPointBeyond(std::vector<float>{5, -5}, 5.0f), std::nullopt);
}

}  // namespace
