/*
 * Checks that a Waveform keeps its derived values, which are the minimum, the maximum, the DC flag
 * and the nominal amplitude, in step with its points. Tests change the points through SetPoints,
 * ChangePoints or Resize and then read the derived values back. Expected values come from tables
 * or from ScanInOrder, a plain scan of the points as they stand after the change. Where a leftover
 * value could pass for a right one, OtherKind supplies a start whose DC flag is the opposite.
 */
#include "model/waveform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

TEST(ClampNearZero, ZeroesTheOpenBandOnly) {
  struct Case {
    float in;
    float out;
  };
  // The limit itself is outside the band: 0.004 stays while -0.0039 becomes 0. The comparison
  // treats -0.0 and 0.0 as equal, so the sign of a zero is not tested.
  const Case cases[] = {{0.003f, 0.0f},     {-0.0039f, 0.0f},   {0.0f, 0.0f},
                        {0.004f, 0.004f},   {-0.004f, -0.004f}, {0.0041f, 0.0041f},
                        {-0.005f, -0.005f}, {2.0f, 2.0f}};
  for (const Case& c : cases) EXPECT_EQ(ClampNearZero(c.in), c.out) << c.in;
}

struct ExtremesCase {
  const char* name;
  std::vector<float> points;
  float minVolts;
  float maxVolts;
  bool isDc;
  float amplitudeVpp;  // starting from 3.0
};

// A waveform of the other kind than the case's (DC or not), at 3 Vpp.
Waveform OtherKind(bool dc) {
  // The argument is the kind the case expects and the result is the opposite, so a flag that was
  // never updated makes the case fail.
  Waveform waveform;
  waveform.SetPoints(dc ? std::vector<float>{-1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}
                        : std::vector<float>(8, 1.0f),
                     NominalAmplitude::Kept);
  EXPECT_EQ(waveform.isDc(), !dc);
  // This must follow SetPoints, which sets the amplitude of a DC waveform to 0 and would wipe out
  // an earlier 3.0.
  waveform.SetAmplitude(3.0f);
  return waveform;
}

TEST(WaveformExtremes, ClampAndApplyTheDcRule) {
  // The extremes sit in the first and the last place of the longest waveform, so a scan that stops
  // short at either end is noticed.
  std::vector<float> lateMax(MaxPoints, 1.0f);
  lateMax.back() = 7.5f;
  lateMax.front() = -1.0f;
  // A DC waveform reports a range that reaches to 0: -3 V gives -3..0 and +2 V gives 0..2.
  // Clamping comes before the DC decision, so a level of 3 mV ends as 0..0.
  const ExtremesCase cases[] = {
      {"near zero constant", std::vector<float>(8, 0.003f), 0.0f, 0.0f, true, 0.0f},
      {"clamped minimum", {1.0f, -0.0039f, 2.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.0f, 2.0f, false, 3.0f},
      {"minimum outside band", {1.0f, -0.005f, 2.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, -0.005f, 2.0f, false, 3.0f},
      {"constant -3 V", std::vector<float>(100, -3.0f), -3.0f, 0.0f, true, 0.0f},
      {"constant +2 V", std::vector<float>(8, 2.0f), 0.0f, 2.0f, true, 0.0f},
      {"constant 0 V", std::vector<float>(8, 0.0f), 0.0f, 0.0f, true, 0.0f},
      {"extremes at both ends of 16300", lateMax, -1.0f, 7.5f, false, 3.0f},
  };
  for (const ExtremesCase& c : cases) {
    Waveform w = OtherKind(c.isDc);
    w.SetPoints(c.points, NominalAmplitude::Kept);
    EXPECT_EQ(w.minVolts(), c.minVolts) << c.name;
    EXPECT_EQ(w.maxVolts(), c.maxVolts) << c.name;
    EXPECT_EQ(w.isDc(), c.isDc) << c.name;
    EXPECT_EQ(w.amplitudeVpp(), c.amplitudeVpp) << c.name;
  }
}

// The extremes and the DC flag as one scan in order finds them, and the
// amplitude measured as their difference (0 for DC).
struct Expected {
  float minVolts;
  float maxVolts;
  bool isDc;
};

Expected ScanInOrder(const std::vector<float>& points) {
  // The list must not be empty. Starting from the first point also settles NaN: comparisons with
  // NaN are false, so a NaN in front stays as both extremes while a later one is passed over.
  float lo = points[0];
  float hi = points[0];
  for (const float p : points) {
    lo = p < lo ? p : lo;
    hi = p > hi ? p : hi;
  }
  lo = ClampNearZero(lo);
  hi = ClampNearZero(hi);
  if (lo != hi) return {lo, hi, false};
  // Both extremes are equal here, so one level fills one side and 0 the other: -0.5 gives -0.5..0.
  return {lo < 0.0f ? lo : 0.0f, lo > 0.0f ? lo : 0.0f, true};
}

// Every way of changing the points leaves the extremes those of the points,
// whatever the length (the four-lane scan and its tail).
TEST(WaveformExtremes, StayThoseOfThePointsAfterEveryChange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Change {
    const char* name;
    std::function<void(Waveform&)> apply;
  };
  // The edits reach up to p[6] and Resize takes away 5 points, so the start needs at least 7
  // points; the shortest used has 8 and shrinks to 3, less than one group of four.
  const Change changes[] = {
      {"set all points", [](Waveform& w) { w.SetPoints({0.5f, -1.25f, 3.0f, 2.0f, 2.0f, 1.0f, 0.0f, 4.5f, -2.0f}, NominalAmplitude::Kept); }},
      {"one point", [](Waveform& w) { w.ChangePoints([](std::span<float> p) { p[5] = 4.75f; }, NominalAmplitude::Kept); }},
      {"a range", [](Waveform& w) {
         w.ChangePoints([](std::span<float> p) { std::fill(p.begin() + 2, p.begin() + 6, -4.0f); }, NominalAmplitude::Measured);
       }},
      {"longer", [](Waveform& w) { w.Resize(w.pointCount() + 3); }},
      {"shorter", [](Waveform& w) { w.Resize(w.pointCount() - 5); }},
      {"a NaN first", [nan](Waveform& w) { w.ChangePoints([nan](std::span<float> p) { p[0] = nan; }, NominalAmplitude::Kept); }},
      {"a NaN later", [nan](Waveform& w) { w.ChangePoints([nan](std::span<float> p) { p[6] = nan; }, NominalAmplitude::Kept); }},
      {"all one level", [](Waveform& w) {
         w.ChangePoints([](std::span<float> p) { std::fill(p.begin(), p.end(), -0.5f); }, NominalAmplitude::Kept);
       }},
  };
  // Lengths 8 to 11 leave 0, 1, 2 and 3 points over after groups of four.
  for (int n : {8, 9, 10, 11, 12, 13, 16300}) {
    for (const Change& change : changes) {
      std::vector<float> start(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) start[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(0.7 * i) * 2.0);
      Waveform w;
      w.SetPoints(start, NominalAmplitude::Measured);
      change.apply(w);
      const Expected e = ScanInOrder(w.points());
      const std::string name = std::string(change.name) + " of " + std::to_string(n);
      // NaN never equals itself, so EXPECT_EQ would fail even when both sides are NaN.
      if (std::isnan(e.minVolts)) {
        EXPECT_TRUE(std::isnan(w.minVolts())) << name;
      } else {
        EXPECT_EQ(w.minVolts(), e.minVolts) << name;
      }
      if (std::isnan(e.maxVolts)) {
        EXPECT_TRUE(std::isnan(w.maxVolts())) << name;
      } else {
        EXPECT_EQ(w.maxVolts(), e.maxVolts) << name;
      }
      EXPECT_EQ(w.isDc(), e.isDc) << name;
      if (e.isDc) {
        EXPECT_EQ(w.amplitudeVpp(), 0.0f) << name;
      }
    }
  }
}

TEST(WaveformAmplitude, IsKeptOrMeasuredAsTheEditSays) {
  Waveform w;
  w.SetPoints({-1.0f, 0.0f, 1.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f}, NominalAmplitude::Measured);
  EXPECT_EQ(w.amplitudeVpp(), 4.0f);
  w.SetAmplitude(5.0f);
  w.ChangePoints([](std::span<float> p) { p[3] = 2.0f; }, NominalAmplitude::Kept);
  EXPECT_EQ(w.amplitudeVpp(), 5.0f);
  EXPECT_EQ(w.maxVolts(), 2.0f);
  w.ChangePoints([](std::span<float> p) { p[3] = 1.5f; }, NominalAmplitude::Measured);
  // Measured is maximum minus minimum, now 1.5 - -1.0; the 5.0 set by hand is dropped.
  EXPECT_EQ(w.amplitudeVpp(), 2.5f);
  // The count is asked before the amplitude: a resize leaves it alone.
  w.SetAmplitude(7.0f);
  w.Resize(3);
  EXPECT_EQ(w.amplitudeVpp(), 7.0f);
  // The three points left are -1, 0 and 1, so the extremes follow the resize although the
  // amplitude does not.
  EXPECT_EQ(w.maxVolts(), 1.0f);
  EXPECT_EQ(w.minVolts(), -1.0f);
  // A DC result has no amplitude, kept or measured.
  w.SetPoints(std::vector<float>(8, 2.0f), NominalAmplitude::Kept);
  EXPECT_EQ(w.amplitudeVpp(), 0.0f);
}

// No points: the extremes and the amplitude 0 and the DC flag as it was
// (the status panel writes the amplitude of an emptied DC waveform apart).
TEST(WaveformExtremes, NoPointsKeepTheDcFlag) {
  for (const bool dc : {false, true}) {
    // OtherKind returns the opposite of its argument, so !dc yields a waveform whose flag is dc,
    // with 3.0 as the amplitude that has to fall to 0.
    Waveform w = OtherKind(!dc);
    ASSERT_EQ(w.isDc(), dc);
    w.SetPoints({}, NominalAmplitude::Kept);
    EXPECT_EQ(w.pointCount(), 0);
    EXPECT_EQ(w.minVolts(), 0.0f);
    EXPECT_EQ(w.maxVolts(), 0.0f);
    EXPECT_EQ(w.amplitudeVpp(), 0.0f);
    EXPECT_EQ(w.isDc(), dc);
  }
}

}  // namespace
