#pragma once

#include <string>
#include <vector>

#include "platform/graphics.h"

// What the display draws, kept as lines, rows of evenly spaced pixels and
// texts rather than as pixels: the plot for a vector image file.
struct PicturePoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PicturePoint&, const PicturePoint&) = default;
};

// Points joined by straight lines, in a palette colour.
struct PictureLine {
  int colour = 0;
  std::vector<PicturePoint> points;
};

// `count` pixels from `first`, each `step` on from the one before (a dotted
// grid line), in a palette colour.
struct PictureDots {
  int colour = 0;
  PicturePoint first;
  PicturePoint step;
  int count = 1;
};

// A text from (x, y), the left end of its baseline, turned by angle tenths
// of a degree; trailing blanks left off.
struct PictureText {
  int colour = 0;
  int x = 0;
  int y = 0;
  int angle = 0;
  std::string text;
};

struct Picture {
  int width = 0;
  int height = 0;
  int background = Colour::White;
  std::vector<PictureLine> lines;
  std::vector<PictureDots> dots;
  std::vector<PictureText> texts;
};

// A screen of the given size that records what is drawn on it. Reading a
// pixel gives the background, as on a screen where nothing is erased. A
// text drawn where another began replaces it, as opaque text covers it;
// a text of blanks only clears.
class PictureRecorder : public Graphics {
 public:
  PictureRecorder(int width, int height, int background);

  void SetPenColour(int colour) override { pen_ = colour; }
  void SetBackColour(int) override {}
  void MovePen(int x, int y) override;
  void DrawLineTo(int x, int y) override;
  void PlotPixel(int x, int y) override;
  int ReadPixel(int, int) const override { return picture_.background; }
  void DrawText(const std::string& text) override;
  void SetTextAngle(int tenths) override { angle_ = tenths; }
  void HidePointer() override {}
  void ShowPointer() override {}
  int ScreenWidth() const override { return picture_.width; }
  int ScreenHeight() const override { return picture_.height; }

  const Picture& Recorded() const { return picture_; }

 private:
  Picture picture_;
  PicturePoint penAt_;
  int pen_ = 0;
  int angle_ = 0;
  // The last line still follows the pen.
  bool lineOpen_ = false;
};
