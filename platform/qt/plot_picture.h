#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class Canvas;

// The canvas in the standard 16-colour palette, ready to be drawn: a copy
// of the palette indices last taken and their colours. Taking a changed
// canvas converts only the pixels that differ from the copy, and says
// where they lie, so that a view repaints only that part.
class PlotPicture {
 public:
  // Brings the picture up to the canvas. Returns a rectangle that holds
  // every pixel that changed (all of it after a change of size; empty when
  // none did), in canvas pixels.
  QRect Take(const Canvas& canvas);
  // False when the canvas changed (even to the same pixels) since it was
  // last taken.
  bool Current(const Canvas& canvas) const;

  const QImage& Image() const { return image_; }

 private:
  QImage image_;
  std::vector<std::uint8_t> indices_;
  std::uint64_t generation_ = 0;
};
