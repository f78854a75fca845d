#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

class Canvas;

// Puts the glyphs of a text into a canvas. Text is opaque: the cells behind
// the glyphs take the back colour.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // (x, y) is the left end of the baseline; angle in tenths of a degree.
  virtual void Render(Canvas& canvas, int x, int y, int angle, const std::string& text,
                      int pen, int back) = 0;
  // Characters advance at most this many pixels from now on.
  virtual void SetAdvance(int pixels) { (void)pixels; }
};

// A framebuffer of palette indices with our own line drawing, so that what is
// drawn can be read back exactly (the display erases by redrawing in the
// background colour).
class Canvas : public Graphics {
 public:
  Canvas(int width, int height, int background);

  void SetPenColour(int colour) override { pen_ = colour; }
  void SetBackColour(int colour) override { back_ = colour; }
  void MovePen(int x, int y) override;
  void DrawLineTo(int x, int y) override;
  void PlotPixel(int x, int y) override;
  int ReadPixel(int x, int y) const override;
  void DrawText(const std::string& text) override;
  void SetTextAngle(int tenths) override { textAngle_ = tenths; }
  void HidePointer() override {}
  void ShowPointer() override {}
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }

  // Sets a pixel to a colour; coordinates outside the canvas are ignored.
  void Put(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = static_cast<std::uint8_t>(colour & 0x0F);
    ++generation_;
  }
  // `length` pixels from (x, y) to the right (across) or downward.
  void PutRun(int x, int y, int length, bool across, int colour);
  // `length` pixels from (x, y) to the right, each in its own colour.
  void PutRow(int x, int y, const std::uint8_t* colours, int length);
  // New size, every pixel the background colour.
  void Resize(int width, int height);
  void SetTextRenderer(TextRenderer* renderer) { textRenderer_ = renderer; }
  // Lines and pixels drawn from now on are this many pixels across (1 or
  // more), and text characters advance at most textAdvance pixels.
  void SetScale(int lineWidth, int textAdvance);

  int Background() const { return background_; }
  int LineWidth() const { return lineWidth_; }
  int TextAdvance() const { return textAdvance_; }
  int PenX() const { return penX_; }
  int PenY() const { return penY_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Grows at every change, so a view knows when to repaint.
  std::uint64_t Generation() const { return generation_; }

 private:
  int width_;
  int height_;
  int background_;
  std::vector<std::uint8_t> pixels_;
  int pen_ = 0;
  int back_;
  int penX_ = 0;
  int penY_ = 0;
  int textAngle_ = 0;
  int lineWidth_ = 1;
  int textAdvance_ = 8;
  TextRenderer* textRenderer_ = nullptr;
  std::uint64_t generation_ = 0;
};
