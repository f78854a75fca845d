// The line spectrum of a repeated record and its readouts, against answers
// worked out by hand or by a plain DFT in the test.
#include "synth/spectrum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "link/played_volts.h"
#include "model/waveform.h"
#include "support/sine_points.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Line h of the record by the DFT's definition, as RMS volts.
double DirectLineRms(const std::vector<float>& points, int h) {
  const int n = static_cast<int>(points.size());
  std::complex<double> sum = 0.0;
  for (int i = 0; i < n; ++i) sum += static_cast<double>(points[static_cast<size_t>(i)]) * std::polar(1.0, -2.0 * kPi * h * i / n);
  return std::numbers::sqrt2 * std::abs(sum) / n;
}

WaveformContent Content(const std::vector<float>& points) {
  WaveformContent waveform;
  waveform.SetPoints(points, NominalAmplitude::Measured);
  return waveform;
}

TEST(LineSpectrum, SineOfFivePeriodsInAThousandPointsIsOneLineAtItsRmsLevel) {
  // 4 Vpp: 2 V peak, 2/sqrt(2) V RMS, +3.0103 dBV, at 5 * Fs / N.
  const LineSpectrum spectrum = ComputeLineSpectrum(SinePoints(1000, 5, 2.0), 1.0e6, SpectrumWindow::Rectangular, false);
  ASSERT_EQ(spectrum.rms.size(), 501u);
  EXPECT_DOUBLE_EQ(spectrum.lineSpacing, 1000.0);
  EXPECT_NEAR(Dbv(spectrum.rms[5]), 20.0 * std::log10(std::numbers::sqrt2), 1e-5);
  for (size_t k = 0; k < spectrum.rms.size(); ++k) {
    if (k != 5) EXPECT_LT(Dbv(spectrum.rms[k]), -120.0) << "line " << k;
  }
  const SpectrumReadouts readouts = ReadSpectrum(spectrum);
  ASSERT_TRUE(readouts.valid);
  EXPECT_EQ(readouts.fundamentalLine, 5);
  EXPECT_DOUBLE_EQ(readouts.fundamentalHz, 5000.0);
  EXPECT_NEAR(readouts.fundamentalDbv, 3.0103, 1e-4);
  EXPECT_EQ(readouts.harmonicLines, (std::vector<int>{10, 15, 20, 25, 30, 35, 40, 45, 50}));
  EXPECT_LT(readouts.thdDb, -120.0);
  EXPECT_GT(readouts.sfdrDb, 120.0);
}

TEST(LineSpectrum, DcAndTheLastLineStandAlone) {
  // 1.5 V of DC plus 0.5 V alternating every point: the line at N/2 is a
  // cosine whose RMS is its amplitude.
  std::vector<float> points(16);
  for (int i = 0; i < 16; ++i) points[static_cast<size_t>(i)] = 1.5f + (i % 2 == 0 ? 0.5f : -0.5f);
  const LineSpectrum spectrum = ComputeLineSpectrum(points, 16.0, SpectrumWindow::Rectangular, false);
  ASSERT_EQ(spectrum.rms.size(), 9u);
  EXPECT_NEAR(spectrum.rms[0], 1.5, 1e-12);
  EXPECT_NEAR(spectrum.rms[8], 0.5, 1e-12);
  EXPECT_NEAR(ReadSpectrum(spectrum).dcVolts, 1.5, 1e-12);
}

TEST(LineSpectrum, SquareHasItsOddHarmonicsAtOneOverK) {
  // 10 periods of 1600 points: the sampled square's harmonic h stands at
  // sin(pi/P) / sin(pi h/P) of the fundamental (P points a period), within
  // 0.05 % of 1/h up to h = 9; the even ones are empty.
  const int n = 16000;
  const int period = 1600;
  std::vector<float> points(n);
  for (int i = 0; i < n; ++i) points[static_cast<size_t>(i)] = (i % period) < period / 2 ? 1.0f : -1.0f;
  const LineSpectrum spectrum = ComputeLineSpectrum(points, 16000.0, SpectrumWindow::Rectangular, false);
  const double fundamental = spectrum.rms[10];
  EXPECT_NEAR(fundamental, std::numbers::sqrt2 * 2.0 / (period * std::sin(kPi / period)), 1e-9);
  for (int h = 2; h <= 9; ++h) {
    const double ratio = spectrum.rms[static_cast<size_t>(10 * h)] / fundamental;
    if (h % 2 == 0) {
      EXPECT_LT(ratio, 1e-9) << "harmonic " << h;
    } else {
      EXPECT_NEAR(ratio, std::sin(kPi / period) / std::sin(kPi * h / period), 1e-9) << "harmonic " << h;
      EXPECT_NEAR(ratio * h, 1.0, 5e-4) << "harmonic " << h;
    }
  }
}

TEST(SpectrumReadouts, ThdOfAClippedSineMatchesAPlainDft) {
  // A 1 V sine clipped at +-0.7 V: only odd harmonics, worked out here
  // line by line from the definition.
  const int n = 1000;
  std::vector<float> points = SinePoints(n, 5, 1.0);
  for (float& point : points) point = std::clamp(point, -0.7f, 0.7f);
  double harmonicPower = 0.0;
  for (int h = 2; h <= 10; ++h) harmonicPower += std::pow(DirectLineRms(points, 5 * h), 2.0);
  const double thd = std::sqrt(harmonicPower) / DirectLineRms(points, 5);
  ASSERT_GT(thd, 0.02) << "the clipping distorts";

  const SpectrumReadouts readouts = ReadSpectrum(ComputeLineSpectrum(points, 1000.0, SpectrumWindow::Rectangular, false));
  EXPECT_NEAR(readouts.thdRatio, thd, 1e-9 * thd);
  EXPECT_NEAR(readouts.thdDb, 20.0 * std::log10(thd), 1e-6);
  // The strongest spur is the third harmonic.
  EXPECT_EQ(readouts.spurLine, 15);
  EXPECT_NEAR(readouts.sfdrDb, 20.0 * std::log10(DirectLineRms(points, 5) / DirectLineRms(points, 15)), 1e-6);
}

TEST(SpectrumReadouts, NoiseFloorIsTheMedianOfTheLinesBesideTheTones) {
  // 20 points, the fundamental on line 3, its harmonics on 6 and 9: lines
  // 1, 2, 4, 5, 7 and 8 get known levels, line 10 none.
  const int n = 20;
  std::vector<float> points = SinePoints(n, 3, 1.0);
  const double levels[] = {1e-3, 2e-3, 4e-3, 5e-3, 7e-3, 8e-3};
  const int lines[] = {1, 2, 4, 5, 7, 8};
  for (int j = 0; j < 6; ++j) {
    const std::vector<float> tone = SinePoints(n, lines[j], levels[j] * std::numbers::sqrt2, 0.3);
    for (int i = 0; i < n; ++i) points[static_cast<size_t>(i)] += tone[static_cast<size_t>(i)];
  }
  const SpectrumReadouts readouts = ReadSpectrum(ComputeLineSpectrum(points, 20.0, SpectrumWindow::Rectangular, false));
  EXPECT_EQ(readouts.fundamentalLine, 3);
  // The median of nothing and the six levels: 4 mV.
  EXPECT_NEAR(readouts.noiseFloorDbv, Dbv(4e-3), 1e-3);
  EXPECT_NEAR(readouts.sfdrDb, Dbv(1.0 / std::numbers::sqrt2) - Dbv(8e-3), 1e-3);
}

TEST(LineSpectrum, WindowsReadAToneBetweenLinesAtItsLevel) {
  // 1 V RMS at 10.37 lines: the window's lobe holds its power; with no
  // window it leaks far wider.
  const std::vector<float> points = SinePoints(4096, 10.37, std::numbers::sqrt2);
  struct Case {
    SpectrumWindow window;
    double tolerance;
  };
  for (const Case& c : {Case{SpectrumWindow::Hann, 0.02}, Case{SpectrumWindow::BlackmanHarris, 0.02},
                        Case{SpectrumWindow::FlatTop, 0.02}}) {
    const SpectrumReadouts readouts = ReadSpectrum(ComputeLineSpectrum(points, 4096.0, c.window, false));
    EXPECT_NEAR(readouts.fundamentalDbv, 0.0, c.tolerance) << WindowName(c.window);
    EXPECT_EQ(readouts.fundamentalLine, 10) << WindowName(c.window);
  }
  EXPECT_LT(ReadSpectrum(ComputeLineSpectrum(points, 4096.0, SpectrumWindow::Rectangular, false)).fundamentalDbv, -0.5);

  // Harmonics closer than the window's lobe: each line counts for one tone
  // only, so a pure sine on line 3 under Hann (spread over lines 2 .. 4)
  // lends none of its power to the second harmonic's lobe.
  const SpectrumReadouts close = ReadSpectrum(ComputeLineSpectrum(SinePoints(64, 3, 1.0), 64.0, SpectrumWindow::Hann, false));
  EXPECT_EQ(close.fundamentalLine, 3);
  EXPECT_LT(close.thdRatio, 1e-6);

  // 2 V of DC spread over its own lobe is no tone: the fundamental stays.
  std::vector<float> raised = points;
  for (float& point : raised) point += 2.0f;
  const SpectrumReadouts readouts = ReadSpectrum(ComputeLineSpectrum(raised, 4096.0, SpectrumWindow::Hann, false));
  EXPECT_EQ(readouts.fundamentalLine, 10);
  EXPECT_NEAR(readouts.dcVolts, 2.0, 1e-3);
}

TEST(LineSpectrum, WindowNamesGoBothWays) {
  for (SpectrumWindow window : kSpectrumWindows) EXPECT_EQ(WindowNamed(WindowName(window)), window);
  EXPECT_EQ(WindowNamed("hanning"), std::nullopt);
  EXPECT_EQ(WindowNamed(""), std::nullopt);
}

TEST(LineSpectrum, TooFewPointsOrNoSamplingFrequencyGiveNoLines) {
  EXPECT_TRUE(ComputeLineSpectrum(std::vector<float>{1.0f}, 1000.0, SpectrumWindow::Rectangular, false).rms.empty());
  EXPECT_TRUE(ComputeLineSpectrum(SinePoints(8, 1, 1.0), 0.0, SpectrumWindow::Hann, false).rms.empty());
  EXPECT_TRUE(ComputeLineSpectrum(SinePoints(8, 1, 1.0), std::nan(""), SpectrumWindow::Hann, false).rms.empty());
  EXPECT_FALSE(ReadSpectrum(LineSpectrum{}).valid);
  // Only DC: nothing above it to call the fundamental.
  EXPECT_FALSE(ReadSpectrum(ComputeLineSpectrum(std::vector<float>(8, 1.0f), 8.0, SpectrumWindow::Rectangular, false)).valid);
}

TEST(PlayedSpectrum, DacCodesAddHarmonicsThatTheComposedVoltsLack) {
  // A full-scale sine whose record repeats exactly: the rounding to codes,
  // code 0 twice as wide as the others, repeats with it and lands on the
  // harmonics' lines.
  const WaveformContent waveform = Content(SinePoints(1000, 5, 5.0));
  const std::vector<float> played = PlayedVolts(waveform);
  const SpectrumReadouts composed =
      ReadSpectrum(ComputeLineSpectrum(waveform.points(), 1.0e6, SpectrumWindow::Rectangular, false));
  const SpectrumReadouts asPlayed = ReadSpectrum(ComputeLineSpectrum(played, 1.0e6, SpectrumWindow::Rectangular, false));
  ASSERT_EQ(asPlayed.fundamentalLine, 5);
  EXPECT_LT(composed.thdDb, -120.0);
  EXPECT_GT(asPlayed.thdDb, -100.0);
  EXPECT_LT(asPlayed.thdDb, -60.0);
  int audible = 0;
  for (size_t h = 0; h < asPlayed.harmonicDbv.size(); ++h) {
    EXPECT_LT(composed.harmonicDbv[h], -130.0) << "harmonic " << h + 2;
    if (asPlayed.harmonicDbv[h] > -110.0) ++audible;
  }
  EXPECT_GE(audible, 3);

  // The codes' own rounding: -2048 at the lowest point, 2047 at the highest,
  // a point halfway on code 0 at the middle of the scale.
  EXPECT_FLOAT_EQ(played[static_cast<size_t>(std::min_element(waveform.points().begin(), waveform.points().end()) -
                                             waveform.points().begin())],
                  waveform.minVolts());
  EXPECT_NEAR(played[0], waveform.minVolts() + 2048.0 * (waveform.maxVolts() - waveform.minVolts()) / 4095.0, 1e-6);
}

TEST(PlayedSpectrum, TheHoldShapesTheLinesBySinXOverX) {
  // Lines at 1/4 and 1/8 of the sampling frequency drop by sin(x)/x of
  // pi/4 and pi/8; DC keeps its level.
  struct Case {
    int periods;
    double drop;
  };
  const int n = 1000;
  for (const Case& c : {Case{250, std::sin(kPi / 4) / (kPi / 4)}, Case{125, std::sin(kPi / 8) / (kPi / 8)}}) {
    std::vector<float> points = SinePoints(n, c.periods, 1.0, 0.25);
    for (float& point : points) point += 0.5f;
    const LineSpectrum plain = ComputeLineSpectrum(points, 1000.0, SpectrumWindow::Rectangular, false);
    const LineSpectrum held = ComputeLineSpectrum(points, 1000.0, SpectrumWindow::Rectangular, true);
    EXPECT_NEAR(held.rms[static_cast<size_t>(c.periods)] / plain.rms[static_cast<size_t>(c.periods)], c.drop, 1e-12);
    EXPECT_NEAR(held.rms[0], plain.rms[0], 1e-12);
  }
}

TEST(PlayedSpectrum, ADcWaveformOrOneWithoutRangePlaysItsPoints) {
  WaveformContent dc = Content(std::vector<float>(8, 1.5f));
  ASSERT_TRUE(dc.isDc());
  EXPECT_EQ(PlayedVolts(dc), dc.points());
  WaveformContent flat = Content(std::vector<float>(8, -0.25f));
  EXPECT_EQ(PlayedVolts(flat), flat.points());
}

}  // namespace
