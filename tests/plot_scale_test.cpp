#include <gtest/gtest.h>

#include <ostream>

#include "display/layout.h"
#include "display/volt_div.h"

namespace {

struct ScaleCase {
  float minVolts;
  float maxVolts;
  const char* label;
  float bottom;
  float top;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.minVolts << ".." << c.maxVolts; }

class FitScaleCases : public testing::TestWithParam<ScaleCase> {};

TEST_P(FitScaleCases, ChoosesEntryAndPlacesWindow) {
  const ScaleCase& c = GetParam();
  PlotScale scale;
  scale.waveSpan = c.maxVolts - c.minVolts;
  ASSERT_TRUE(FitScale(scale, c.minVolts, c.maxVolts, 48));
  EXPECT_EQ(scale.scaleLabel, c.label);
  EXPECT_NEAR(scale.bottomVolts, c.bottom, 1e-5);
  EXPECT_NEAR(scale.topVolts, c.top, 1e-5);
  EXPECT_EQ(scale.maxOffsetPixels, 8 * 48 - scale.traceHeightPixels - scale.minOffsetPixels);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitScaleCases,
    testing::Values(
        // 1 Vpp centred: one division down from -0.6 .. 1.0.
        ScaleCase{-0.5f, 0.5f, "0.2V/div", -0.8f, 0.8f},
        // Does not fit 0.2 V/div (top 0.8 < 0.85): one entry coarser.
        ScaleCase{-0.7f, 0.85f, "0.5V/div", -2.0f, 2.0f},
        // Fills the entry exactly: no centring.
        ScaleCase{-4.0f, 4.0f, "1.0V/div", -4.0f, 4.0f},
        // 10 Vpp centred.
        ScaleCase{-5.0f, 5.0f, "2.0V/div", -8.0f, 8.0f},
        // A waveform starting at 0 V.
        ScaleCase{0.0f, 1.0f, "0.2V/div", -0.2f, 1.4f},
        // Smallest entry.
        ScaleCase{0.0f, 0.011f, "2mV/div", -0.002f, 0.014f}));

TEST(FitScale, NoEntryCoversASpanAbove16Volts) {
  PlotScale scale;
  scale.scaleLabel = "1.0V/div";
  scale.waveSpan = 16.5f;
  EXPECT_FALSE(FitScale(scale, -8.25f, 8.25f, 48));
  EXPECT_EQ(scale.scaleLabel, "1.0V/div");
}

TEST(FitScale, EndsWhenTheCoarsestWindowDoesNotFit) {
  // -10 .. +5 V: the minimum lies on a division line, so the 2 V/div window
  // starts at -12 V and ends at 4 V, below the maximum.
  PlotScale scale;
  scale.waveSpan = 15.0f;
  ASSERT_TRUE(FitScale(scale, -10.0f, 5.0f, 48));
  EXPECT_EQ(scale.scaleLabel, "2.0V/div");
  EXPECT_FLOAT_EQ(scale.bottomVolts, -12.0f);
  EXPECT_FLOAT_EQ(scale.topVolts, 4.0f);
}

TEST(Layout, At640By480) {
  const ScreenLayout layout = ComputeLayout(640, 480);
  EXPECT_EQ(layout.ru, 48);
  EXPECT_EQ(layout.cu, 53);
  EXPECT_EQ(layout.PlotLeft(), 79);
  EXPECT_EQ(layout.PlotRight(), 609);
  EXPECT_EQ(layout.PlotTop(), 60);
  EXPECT_EQ(layout.PlotBottom(), 444);
  EXPECT_EQ(layout.PlotWidth(), 530);
}

TEST(PixelRow, MaximumAndMinimumLandAtTheirOffsets) {
  PlotScale scale;
  scale.waveSpan = 1.0f;
  ASSERT_TRUE(FitScale(scale, -0.5f, 0.5f, 48));
  EXPECT_EQ(PixelRow(60, scale, 0.5f, 0.5f, 1.0f), 60 + scale.maxOffsetPixels);
  EXPECT_EQ(PixelRow(60, scale, -0.5f, 0.5f, 1.0f), 444 - scale.minOffsetPixels);
}

}  // namespace
