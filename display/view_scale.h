#pragma once

#include "display/layout.h"

// How texts and lines grow with the plot. At the 640 x 480 layout (row unit
// 48, column unit 53) texts advance 8 pixels a character and lines are 1
// pixel wide; a plot of another size scales both by the smaller of its two
// unit ratios (lines stay 1 pixel at least), so texts never crowd each other
// in either direction.
struct ViewScale {
  int textAdvance = 8;  // pixels a character advances at most
  int lineWidth = 1;    // pixels across a line of the frame, grid or trace
};

ViewScale ScaleFor(const ScreenLayout& layout);

class Canvas;

// Gives the canvas the new size, every pixel the background, and the line
// width and text size of the plot at that size.
void FitCanvas(Canvas& canvas, int width, int height);
