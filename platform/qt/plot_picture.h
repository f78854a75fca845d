#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

class Canvas;
class QPainter;

// What the screen was last given of the canvas, so that a view repaints
// only the part that changed, and the canvas drawn in the standard
// 16-colour palette a few rows at a time (the rows in screen colours are
// never held whole).
class PlotPicture {
 public:
  // Takes the canvas as now shown. Returns a rectangle that holds every
  // pixel that changed since the last take (all of it after a change of
  // size and at the take after that; empty when none did), in canvas
  // pixels.
  QRect Take(const Canvas& canvas);
  // False when the canvas changed (even to the same pixels) since it was
  // last taken.
  bool Current(const Canvas& canvas) const;

  // Draws the pixels of `area` of the canvas, one to one, at their own
  // place in the painter's coordinates.
  void Draw(QPainter& painter, const Canvas& canvas, const QRect& area);
  // Draws only the parts of `area` that changed at the last take, for a
  // painter whose device already shows the canvas as it was before.
  // Returns the pixels it drew.
  QRegion DrawChanged(QPainter& painter, const Canvas& canvas, const QRect& area);

 private:
  // Draws the part of `area` in rows top .. top+rows-1 (rows at most a
  // band's).
  void DrawBand(QPainter& painter, const Canvas& canvas, const QRect& area, int top, int rows);

  std::vector<std::uint8_t> indices_;
  int width_ = 0;
  int height_ = 0;
  std::uint64_t generation_ = 0;
  // For each band of rows, which of its chunks of columns changed at the
  // last take (one flag a chunk).
  std::vector<std::uint8_t> changed_;
  int chunksPerRow_ = 0;
  // A few rows in screen colours, on their way to the painter.
  QImage band_;
};
