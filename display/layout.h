#pragma once

// The plot's geometry, from the screen size; every division truncates.
struct ScreenLayout {
  int screenWidth = 0;
  int screenHeight = 0;
  int ru = 0;  // row unit: screenHeight / 10; one vertical division
  int cu = 0;  // column unit: screenWidth / 12; one horizontal division

  int PlotLeft() const { return cu + cu / 2; }
  int PlotRight() const { return 11 * cu + cu / 2; }
  int PlotWidth() const { return 10 * cu; }
  int PlotTop() const { return ru + ru / 4; }
  int PlotBottom() const { return 9 * ru + ru / 4; }
  int PlotHeight() const { return 8 * ru; }
};

class Graphics;

ScreenLayout ComputeLayout(int screenWidth, int screenHeight);
// The layout of the graphics' screen.
ScreenLayout LayoutOf(const Graphics& graphics);

// Where the background colour is read from the screen: left of the plot.
inline constexpr int BackgroundProbeX = 5;
inline constexpr int BackgroundProbeY = 60;
