// The arithmetic of the instrument view: the time axis, the windows the
// mouse makes, the marks and their readouts, and how the drawing scales.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "display/measurement_panel.h"
#include "display/readout.h"
#include "display/time_axis.h"
#include "display/view_scale.h"
#include "display/view_window.h"
#include "display/plot.h"
#include "model/measurements.h"
#include "model/waveform.h"
#include "platform/canvas.h"
#include "support/test_session.h"
#include "platform/plot_control.h"

namespace {

// 640 x 480: the plot spans pixels 79 .. 609, a division is 53 pixels.
const ScreenLayout kLayout = ComputeLayout(640, 480);

// Labels 8 pixels a character wide, as the plot's texts at 640 x 480.
int EightPerCharacter(const std::string& text) {
  int characters = 0;
  // UTF-8 continuation bytes have the top bits 10 and are skipped, so "µs" counts as two
  // characters, 16 pixels, although it is three bytes long. Counting bytes would make a label with
  // µ 8 pixels too wide and spoil the gaps checked below.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 8 * characters;
}

// A step is a digit and a power of ten, so {2, -6} is 2 µs. StepAtLeast has to give the smallest
// step not below the time: 1.5 µs becomes 2 µs and 6 s becomes 10 s. A time that is itself a step
// stays, as 0.05 does, while 0.0500001 goes on to 0.1.
TEST(TimeAxis, RoundStepsAreOneTwoOrFiveTimesAPowerOfTen) {
  const std::pair<double, TickStep> cases[] = {
      {1e-9, {1, -9}}, {1.5e-6, {2, -6}}, {3e-3, {5, -3}}, {6.0, {1, 1}},
      {1e-4, {1, -4}}, {2e-5, {2, -5}},   {0.05, {5, -2}}, {0.0500001, {1, -1}},
  };
  for (const auto& [seconds, step] : cases) EXPECT_EQ(StepAtLeast(seconds), step) << seconds;
  // After digit 5 the next step takes digit 1 and raises the exponent: 0.5 is followed by 1. From
  // 1 or 2 only the digit changes.
  EXPECT_EQ((TickStep{5, -1}.Larger()), (TickStep{1, 0}));
  EXPECT_EQ((TickStep{2, -7}.Larger()), (TickStep{5, -7}));
}

TEST(TimeAxis, TickTextsHaveTheDecimalsTheStepNeeds) {
  const TimeUnit ms = TimeUnitOf(1e-3), us = TimeUnitOf(1e-6), ns = TimeUnitOf(1e-9), s = TimeUnitOf(1.0);
  struct Case {
    long long multiple;
    TickStep step;
    TimeUnit unit;
    const char* text;
  };
  // The text is multiple times step, converted to the unit. 24690 steps of 50 ns are 1.2345 ms,
  // and because the step is 0.00005 ms the text has five decimals, "1.23450"; the trailing zero
  // stays so that labels of one axis have the same decimals. A step of whole units gives no
  // decimal point.
  const Case cases[] = {
      {3, {2, -5}, us, "60"},      {1, {5, -5}, ms, "0.05"}, {7, {1, -4}, ms, "0.7"},
      {24690, {5, -8}, ms, "1.23450"}, {0, {1, 0}, s, "0"},  {2, {2, -9}, ns, "4"},
      {16300, {1, 3}, s, "16300000"},
  };
  for (const Case& c : cases) EXPECT_EQ(TickText(c.multiple, c.step, c.unit), c.text) << c.text;
  EXPECT_STREQ(us.name, "\xC2\xB5s");
}

TEST(TimeAxis, TicksAtRoundTimesInsideTheWindowWhoseLabelsStandApart) {
  struct Case {
    double rate;
    PlotWindow window;
    const char* firstLabel;
    double stepSeconds;
    const char* lastLabel;
  };
  // With 1000 points at 1 MHz, 50 µs is 26.5 pixels, less than a three-digit label of 24 plus the
  // gap of 6, so the step is 100 µs. The last label is 900 µs because the last point lies at 999
  // µs. For 16292..16300, 20 ns is about 61 pixels: enough between bare labels (48 + 6), but the
  // last one, 72 pixels wide, needs 24 + 36 + 6 = 66.
  const Case cases[] = {
      // Short traces spread n - 1 gaps over the plot, long ones n points.
      {1e6, {0, 1000}, "0", 100e-6, "900 µs"},
      {40e6, {0, 16300}, "0", 50e-6, "400 µs"},
      {40e6, {16292, 16300}, "407.30", 50e-9, "407.45 µs"},  // the wider last label keeps 20 ns out
      {1e6, {10, 1610}, "0.2", 200e-6, "1.6 ms"},  // the first tick after the window's start
      {2500.0, {0, 100}, "0", 5e-3, "35 ms"},
      {0.001, {0, 8}, "0", 1000.0, "7000 s"},
      {40e6, {0, 8}, "0", 20e-9, "160 ns"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " " + std::to_string(c.window.first) + ".." + std::to_string(c.window.end));
    const std::vector<AxisLabel> ticks = TimeAxisTicks(kLayout, c.window, c.rate, EightPerCharacter, 6);
    // An assertion that ends the test, because front() and back() below must not be called on an
    // empty list.
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks.front().text, c.firstLabel);
    EXPECT_EQ(ticks.back().text, c.lastLabel);
    // The start time in tickTime cancels out and leaves the first multiple of the step at or after
    // it: 10 µs over 200 µs is 0.05, rounded up to 1, so 200 µs. The 1e-9 taken off first keeps a
    // start that is itself a multiple, such as 407.3 µs in steps of 50 ns, from being pushed a
    // whole step on by floating-point error.
    for (size_t i = 0; i < ticks.size(); ++i) {
      // Each tick on the column where its time falls, the times a step apart.
      const double tickTime = c.window.first / c.rate +
                              (std::ceil(c.window.first / c.rate / c.stepSeconds - 1e-9) * c.stepSeconds -
                               c.window.first / c.rate) +
                              static_cast<double>(i) * c.stepSeconds;
      // The window's end is exclusive, so the last time allowed is that of point end - 1. The
      // relative slack of 1e-12 absorbs rounding in the sum.
      EXPECT_LE(tickTime, (c.window.end - 1) / c.rate * (1 + 1e-12));
      EXPECT_EQ(ticks[i].x, PositionPixelX(tickTime * c.rate, kLayout, c.window)) << ticks[i].text;
      EXPECT_GE(ticks[i].x, kLayout.PlotLeft());
      EXPECT_LT(ticks[i].x, kLayout.PlotRight() + 1);
      if (i + 1 < ticks.size()) {
        EXPECT_EQ(ticks[i].text.find(' '), std::string::npos) << "the unit only at the end";
      }
      if (i == 0) continue;
      // The gap is measured between the labels as placed, not between their ticks, since LabelLeft
      // moves a label inwards at the ends of the strip. The 6 added below is the same gap that was
      // passed to TimeAxisTicks.
      const int leftEnd = LabelLeft(ticks[i - 1].x, EightPerCharacter(ticks[i - 1].text), 640) +
                          EightPerCharacter(ticks[i - 1].text);
      EXPECT_LE(leftEnd + 6, LabelLeft(ticks[i].x, EightPerCharacter(ticks[i].text), 640)) << ticks[i].text;
    }
  }
}

TEST(TimeAxis, APointsTickSitsOnTheColumnItsPointIsDrawnIn) {
  // 1000 points at 1 MHz: point 100 is at 100 µs, on the tick labelled 100.
  for (const ScreenLayout& layout : {kLayout, ComputeLayout(1920, 1080), ComputeLayout(1024, 600)}) {
    const std::vector<AxisLabel> ticks = TimeAxisTicks(layout, {0, 1000}, 1e6, EightPerCharacter, 6);
    // The search is for the bare number: a label inside the axis has no unit, and with 1000 points
    // at 1 MHz the tick at 100 µs is not the last one at any of these sizes.
    const auto hundred = std::find_if(ticks.begin(), ticks.end(), [](const AxisLabel& t) { return t.text == "100"; });
    ASSERT_NE(hundred, ticks.end()) << layout.screenWidth;
    EXPECT_EQ(hundred->x, PointPixelX(100, layout, {0, 1000})) << layout.screenWidth;
  }
  // Short traces alike: each point of 9 at 1 Hz on its own tick.
  const std::vector<AxisLabel> ticks = TimeAxisTicks(kLayout, {0, 9}, 1.0, EightPerCharacter, 6);
  // Nine points have eight gaps over 530 columns, about 66 pixels each, so a step of one second
  // leaves room for every label.
  ASSERT_EQ(ticks.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ticks[static_cast<size_t>(i)].x, PointPixelX(i, kLayout, {0, 9})) << i;
}

// The empty window, the frequency of zero and the screen without size are tried one at a time,
// with the other two arguments usable, so each has to yield the empty list by itself.
TEST(TimeAxis, NoLabelsWithoutPointsOrFrequency) {
  EXPECT_TRUE(TimeAxisTicks(kLayout, {0, 0}, 40e6, EightPerCharacter, 6).empty());
  EXPECT_TRUE(TimeAxisTicks(kLayout, {0, 100}, 0.0, EightPerCharacter, 6).empty());
  EXPECT_TRUE(TimeAxisTicks(ComputeLayout(0, 0), {0, 100}, 1e6, EightPerCharacter, 6).empty());
}

TEST(TimeAxis, LabelsKeepWithinTheStripAtItsEnds) {
  const std::pair<int, int> cases[] = {{500, 20}, {0, 20}, {630, 20}, {5, 40}, {640, 700}};
  // A label is centred on its column and then pushed into 0..640: 500 - 10 = 490, but 630 - 10 =
  // 620 is just the last place where 20 pixels fit. The label of 700 pixels fits nowhere and
  // starts at 0, so its beginning stays visible.
  const int expected[] = {490, 0, 620, 0, 0};
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(LabelLeft(cases[i].first, cases[i].second, 640), expected[i]) << cases[i].first;
  }
}

TEST(TimeAxis, FrequencyDurationAndSamplingTexts) {
  // The unit follows from the size of the value, with three decimals throughout: 999.5 is still
  // shown in Hz, and what lies below 1 Hz stays in Hz too.
  const std::pair<double, const char*> frequencies[] = {
      {40e6, "40.000 MHz"}, {1e6, "1.000 MHz"}, {999.5, "999.500 Hz"}, {2500.0, "2.500 kHz"}, {0.001, "0.001 Hz"}};
  for (const auto& [hertz, text] : frequencies) EXPECT_EQ(FrequencyText(hertz), text) << hertz;
  const std::pair<double, const char*> durations[] = {
      {0.0, "0.000 s"},      {4.075e-4, "407.500 µs"}, {2e-7, "200.000 ns"},    {0.04, "40.000 ms"},
      {16.3e6, "16300000.000 s"}, {2.5, "2.500 s"},     {0.0125, "12.500 ms"},   {1.25e-6, "1.250 µs"},
      {2.5e-8, "25.000 ns"}};
  for (const auto& [seconds, text] : durations) EXPECT_EQ(DurationText(seconds), text) << seconds;
  // The duration counts points, not the gaps between them: 16300 / 40 MHz is 407.500 µs, where
  // 16299 gaps would give 407.475. Without points the duration is left out altogether.
  EXPECT_EQ(SamplingText(16300, 40e6), "Fs=40.000 MHz   Duration=407.500 µs");
  EXPECT_EQ(SamplingText(0, 40e6), "Fs=40.000 MHz");
}

TEST(ViewWindow, WheelZoomsAroundTheAnchorWithinTheZoomRules) {
  struct Case {
    const char* name;
    PlotWindow window;
    int count;
    double anchor;
    double notches;
    PlotWindow expected;
  };
  // A notch in multiplies the width by 0.8 and a notch out divides by it, with the anchor keeping
  // its relative place. Around 500, a width of 1000 becomes 800 and then 640, hence {180, 820}.
  // Zooming {900, 1000} out gives 125 points, which would run past 1000 and so slide back to 875.
  // {0, 9} would shrink to 7.2 points, is held at 8, and 0.5..8.5 rounds to {1, 9}.
  const Case cases[] = {
      {"in at the middle", {0, 1000}, 1000, 500, 1, {100, 900}},
      {"two notches in", {0, 1000}, 1000, 500, 2, {180, 820}},
      {"in at the left edge", {0, 1000}, 1000, 0, 1, {0, 800}},
      {"in at the right edge", {0, 1000}, 1000, 1000, 1, {200, 1000}},
      {"out back to all", {100, 900}, 1000, 500, -1, {0, 1000}},
      {"out stops at the end", {900, 1000}, 1000, 950, -1, {875, 1000}},
      {"out from the smallest grows a point at least", {0, 8}, 1000, 0, -1, {0, 10}},
      {"never below 8 points", {0, 8}, 1000, 4, 1, {0, 8}},
      {"down to 8 points", {0, 9}, 1000, 4.5, 1, {1, 9}},
      {"never past the whole", {0, 1000}, 1000, 500, -1, {0, 1000}},
      {"no turn", {10, 100}, 1000, 50, 0, {10, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(WheelWindow(c.window, c.count, c.anchor, c.notches), c.expected) << c.name;
}

TEST(ViewWindow, PixelsToPointsAndShiftedWindows) {
  // Column 344 is 265 columns into the plot, half of 530, so it stands for point 500 of 1000.
  EXPECT_DOUBLE_EQ(PointPosition(344, kLayout, {0, 1000}), 500.0);  // long: 1000 points over 530 columns
  EXPECT_DOUBLE_EQ(PointPosition(609, kLayout, {0, 100}), 99.0);    // short: 99 gaps
  EXPECT_DOUBLE_EQ(PointPosition(0, kLayout, {20, 120}), 20.0);      // clamped to the plot
  EXPECT_EQ(PointPixelX(0, kLayout, {0, 100}), 79);
  EXPECT_EQ(PointPixelX(99, kLayout, {0, 100}), 609);
  EXPECT_EQ(PointPixelX(500, kLayout, {0, 1000}), 344);
  // The window is half open: point 100 is not part of {0, 100} and has no column.
  EXPECT_EQ(PointPixelX(100, kLayout, {0, 100}), std::nullopt);

  // A shift keeps the width. Where it would run past an end, the whole window stops there: 100
  // points moved by 2000 end up at 900..1000.
  EXPECT_EQ(ShiftedWindow({100, 200}, 1000, 50), (PlotWindow{150, 250}));
  EXPECT_EQ(ShiftedWindow({100, 200}, 1000, 2000), (PlotWindow{900, 1000}));
  EXPECT_EQ(ShiftedWindow({100, 200}, 1000, -500), (PlotWindow{0, 100}));
}

TEST(ViewWindow, SelectionWindowIsTheSelectionAtLeastEightPointsWide) {
  struct Case {
    PointRange selection;
    PlotWindow expected;
  };
  // A selection of at least 8 points is taken as it is. The three points 100..102 are widened to
  // 97..104, three more before and two after. Near an end the window slides inwards and does not
  // shrink, as {998, 2} does to {992, 1000}.
  const Case cases[] = {
      {{100, 50}, {100, 150}}, {{100, 3}, {97, 105}}, {{0, 3}, {0, 8}}, {{998, 2}, {992, 1000}}, {{0, 1000}, {0, 1000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectionWindow(c.selection, 1000), c.expected) << c.selection.start << "+" << c.selection.length;
  }
}

TEST(ViewWindow, RangeBetweenTwoPixelColumns) {
  // The columns may come in either order. 344 is 265 / 530 * 99 = 49.5, rounded to point 50, and
  // 82 is 0.56, rounded to point 1. Both end points belong to the range, so 1..50 has length 50,
  // and one column taken twice still selects one point.
  EXPECT_EQ(RangeBetweenPixels(344, 82, kLayout, {0, 100}, 100), (PointRange{1, 50}));
  EXPECT_EQ(RangeBetweenPixels(344, 700, kLayout, {0, 100}, 100), (PointRange{50, 50}));  // clamped to the plot
  EXPECT_EQ(RangeBetweenPixels(79, 79, kLayout, {20, 40}, 100), (PointRange{20, 1}));
  EXPECT_EQ(RangeBetweenPixels(100, 300, kLayout, {0, 0}, 0), PointRange{});
}

TEST(ViewMarks, KeptClippedOrClearedAfterACommand) {
  ViewMarks marked;
  marked.selection = {90, 20};
  marked.cursors = {95, 105};
  struct Case {
    const char* name;
    int before;
    int after;
    bool edit;
    PointRange selection;
    std::array<int, 2> cursors;
  };
  // Marks survive when the count is unchanged or an edit shortens the waveform. With 100 points
  // left, 90..109 is cut to ten points and the cursor at 105 goes to -1; with 90 left, nothing of
  // the selection remains. A longer result or a new waveform clears the marks, even where the old
  // positions would still exist.
  const Case cases[] = {
      {"same count", 200, 200, false, {90, 20}, {95, 105}},
      {"an edit shortens", 200, 100, true, {90, 10}, {95, -1}},
      {"an edit shortens past the start", 200, 90, true, {}, {-1, -1}},
      {"an edit lengthens", 200, 300, true, {}, {-1, -1}},
      {"a new waveform", 200, 100, false, {}, {-1, -1}},
  };
  for (const Case& c : cases) {
    ViewMarks marks = marked;
    KeepMarks(marks, c.before, c.after, c.edit);
    EXPECT_EQ(marks.selection, c.selection) << c.name;
    EXPECT_EQ(marks.cursors, c.cursors) << c.name;
  }
}

TEST(ViewMarks, ACursorGoesWhereAskedOrToTheFreeOrTheNearerOne) {
  struct Case {
    const char* name;
    std::array<int, 2> before;
    int which;
    int point;
    std::array<int, 2> after;
  };
  // A cursor of -1 is free, and which = -1 lets PlaceCursor choose. With cursors at 40 and 10,
  // point 30 is 10 and 20 away and moves the first; point 20 is 20 and 10 away and moves the
  // second. Point 25 is 15 from both.
  const Case cases[] = {
      {"the first free", {-1, -1}, -1, 40, {40, -1}},
      {"then the second", {40, -1}, -1, 10, {40, 10}},
      {"then the nearer", {40, 10}, -1, 30, {30, 10}},
      {"the nearer on the other side", {40, 10}, -1, 20, {40, 20}},
      {"a tie takes the first", {40, 10}, -1, 25, {25, 10}},
      {"the one asked for", {40, 10}, 1, 45, {40, 45}},
      {"no third cursor", {40, 10}, 2, 45, {40, 10}},
  };
  for (const Case& c : cases) {
    ViewMarks marks;
    marks.cursors = c.before;
    PlaceCursor(marks, c.which, c.point);
    EXPECT_EQ(marks.cursors, c.after) << c.name;
  }
}

TEST(ViewMarks, TheOverlayShowsTheMarksInsideTheShownWindowOnly) {
  const ScreenLayout layout = ComputeLayout(640, 480);
  ViewMarks marks;
  marks.selection = {50, 100};  // 50 .. 149
  marks.cursors = {60, 300};
  const PlotWindow window{100, 200};
  const PlotOverlay overlay = MarksOverlay(layout, window, marks);
  EXPECT_EQ(overlay.top, layout.PlotTop() - 1);
  EXPECT_EQ(overlay.bottom, layout.PlotBottom());
  // Dereferencing the optional column needs a point inside the window; 100 and 149 both lie in
  // 100..199.
  EXPECT_EQ(overlay.shadeLeft, *PointPixelX(100, layout, window)) << "cut at the window's start";
  EXPECT_EQ(overlay.shadeRight, *PointPixelX(149, layout, window));
  EXPECT_EQ(overlay.cursorX, (std::array<int, 2>{-1, -1})) << "both cursors lie outside the window";
  marks.cursors = {150, 199};
  EXPECT_EQ(MarksOverlay(layout, window, marks).cursorX,
            (std::array<int, 2>{*PointPixelX(150, layout, window), *PointPixelX(199, layout, window)}));
  // Without a window the overlay has -1 for shade and cursors, but its vertical extent is still
  // filled in.
  const PlotOverlay none = MarksOverlay(layout, std::nullopt, marks);
  EXPECT_EQ(none.shadeLeft, -1) << "no trace shown, no marks";
  EXPECT_EQ(none.cursorX, (std::array<int, 2>{-1, -1}));
  EXPECT_EQ(none.bottom, layout.PlotBottom());
}

TEST(MeasurementPanel, MeasuresTheSelectionWithinTheWaveformElseTheWhole) {
  Waveform waveform;
  EXPECT_FALSE(Measurable(waveform)) << "no points";
  std::vector<float> points(100);
  // Each point's value is its index, so the first value of a measured span tells where the span
  // begins.
  for (int i = 0; i < 100; ++i) points[static_cast<size_t>(i)] = static_cast<float>(i);
  waveform.SetPoints(std::move(points), NominalAmplitude::Kept);
  EXPECT_TRUE(Measurable(waveform));
  struct Case {
    PointRange selection;
    int first;
    int count;
    const char* title;
  };
  // A selection counts only if it lies wholly within the waveform. {90, 10} ends exactly at point
  // 99 and is used; {95, 10} would need points up to 104 and is ignored as a whole, not cut to
  // 95..99.
  const Case cases[] = {
      {{}, 0, 100, "Whole waveform\n"},
      {{10, 5}, 10, 5, "Selection 10..14\n"},
      {{90, 10}, 90, 10, "Selection 90..99\n"},
      {{95, 10}, 0, 100, "Whole waveform\n"},  // left from a longer waveform
  };
  for (const Case& c : cases) {
    const std::span<const float> points = MeasuredPoints(waveform, c.selection);
    ASSERT_EQ(static_cast<int>(points.size()), c.count) << c.title;
    EXPECT_EQ(points.front(), static_cast<float>(c.first)) << c.title;
    Measurements measured;
    EXPECT_EQ(MeasurementPanelText(waveform, c.selection, measured), c.title + MeasurementLines(measured));
  }
  waveform.sampleRate = 0.0f;
  EXPECT_FALSE(Measurable(waveform)) << "no sampling frequency";
}

TEST(ViewMarks, SelectionAndCursorReadouts) {
  Waveform waveform;
  std::vector<float> points(200);
  waveform.sampleRate = 40e6f;
  points[10] = -0.5f;
  points[50] = 0.25f;
  waveform.SetPoints(std::move(points), NominalAmplitude::Kept);
  EXPECT_EQ(SelectionText(waveform, {100, 100}), "Selection 100..199   100 points   2.500 µs");
  EXPECT_EQ(SelectionText(waveform, {}), "");

  ViewMarks marks;
  EXPECT_EQ(CursorText(waveform, marks), "");
  marks.cursors = {50, -1};
  EXPECT_EQ(CursorText(waveform, marks), "C1 50 0.2500 V");
  marks.cursors = {10, 50};
  // Differences are second cursor minus first: 40 points at 40 MHz are 1 µs, and 0.25 - (-0.5) is
  // 0.75 V.
  EXPECT_EQ(CursorText(waveform, marks),
            "C1 10 -0.5000 V   C2 50 0.2500 V   Δt=1.000 µs   ΔV=0.7500 V   1/Δt=1.000 MHz");
  waveform.ChangePoints([](std::span<float> p) { p[60] = -0.00001f; }, NominalAmplitude::Kept);
  marks.cursors = {60, -1};
  EXPECT_EQ(CursorText(waveform, marks), "C1 60 0.0000 V") << "no sign on a value shown as zero";
  marks.cursors = {50, 50};
  // Two cursors on one point have Δt = 0, and 1/Δt is left out because it has no value.
  EXPECT_EQ(CursorText(waveform, marks), "C1 50 0.2500 V   C2 50 0.2500 V   Δt=0.000 s   ΔV=0.0000 V");
  waveform.sampleRate = 0.0f;
  marks.cursors = {10, 50};
  // Without a sampling frequency both time readouts disappear, while the voltages need none and
  // remain.
  EXPECT_EQ(CursorText(waveform, marks), "C1 10 -0.5000 V   C2 50 0.2500 V   ΔV=0.7500 V");
}

TEST(ViewScale, TextsAndLinesGrowWithTheSmallerUnitRatio) {
  struct Case {
    int width;
    int height;
    ViewScale expected;
  };
  // The scale is the smaller of width / 640 and height / 480. The text advance is 8 times that,
  // rounded down: 639 x 479 gives 7.98 and so 7. The line width is the scale rounded to the
  // nearest, but at least 1: 1536 x 800 has 1.67 and draws 2 wide, 3840 x 2160 has 4.5 and draws 5
  // wide, and 320 x 200 stays at 1.
  const Case cases[] = {
      {640, 480, {8, 1}},   {639, 479, {7, 1}},    {480, 360, {6, 1}},     {320, 200, {3, 1}},
      {700, 500, {8, 1}},
      {1280, 960, {16, 2}}, {1920, 1080, {18, 2}}, {1536, 800, {13, 2}}, {3840, 2160, {36, 5}},
  };
  for (const Case& c : cases) {
    const ViewScale scale = ScaleFor(ComputeLayout(c.width, c.height));
    EXPECT_EQ(scale.textAdvance, c.expected.textAdvance) << c.width << "x" << c.height;
    EXPECT_EQ(scale.lineWidth, c.expected.lineWidth) << c.width << "x" << c.height;
  }
}

TEST(ViewScale, WideCanvasLinesAndPixelsAreCentredRuns) {
  Canvas canvas(10, 10, Colour::White);
  FitCanvas(canvas, 1280, 960);
  canvas.SetPenColour(Colour::Black);
  canvas.MovePen(10, 10);
  canvas.DrawLineTo(20, 12);  // mostly across: two pixels high
  canvas.MovePen(30, 10);
  canvas.DrawLineTo(31, 20);  // mostly down: two pixels wide
  canvas.PlotPixel(50, 50);
  const auto black = [&](int x, int y) { return canvas.ReadPixel(x, y) == Colour::Black; };
  // At this size the line width is 2. The run begins on the line's own pixel and adds the one
  // below it, or the one to the right for a steep line, so rows 10 and 11 are black and 9 and 12
  // are not. A single pixel becomes a 2 x 2 square with its own place at the top left.
  EXPECT_TRUE(black(10, 10) && black(10, 11) && black(20, 12) && black(20, 13));
  EXPECT_FALSE(black(10, 9) || black(10, 12));
  EXPECT_TRUE(black(30, 10) && black(31, 10) && black(31, 20) && black(32, 20));
  EXPECT_FALSE(black(29, 10) || black(32, 10));
  EXPECT_TRUE(black(50, 50) && black(51, 50) && black(50, 51) && black(51, 51));
  EXPECT_FALSE(black(49, 50) || black(52, 50) || black(50, 52));
}

TEST(ViewScale, ThePlotAt640By480IsDrawnAsBefore) {
  TestSession plain, fitted;
  FitCanvas(fitted.canvas, 640, 480);
  std::vector<float> points(1000);
  for (int i = 0; i < 1000; ++i) points[static_cast<size_t>(i)] = static_cast<float>(i % 37) / 37.0f;
  // Both sessions get the same points and the same two drawing calls in the same order, so any
  // differing pixel can come only from FitCanvas.
  for (TestSession* t : {&plain, &fitted}) {
    InstallWaveform(**t, points, 1.0f);
    (*t)->view.DrawFrame();
    (*t)->view.DrawPoints(0, 1000);
  }
  EXPECT_TRUE(plain.canvas.Pixels() == fitted.canvas.Pixels());
}

}  // namespace
