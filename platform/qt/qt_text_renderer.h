#pragma once

#include <QFont>
#include <QImage>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

// Rasterises canvas text with a monospace font, without anti-aliasing (the
// canvas holds palette indices): glyph pixels take the pen colour, the rest
// of each character cell the back colour. The glyphs of each text are
// rasterised once and kept, as the plot's status texts come again at every
// change of the view.
class QtTextRenderer : public TextRenderer {
 public:
  // The largest font whose characters advance at most maxAdvance pixels.
  // It is looked for when first used, so a size set before any text is
  // drawn costs nothing.
  explicit QtTextRenderer(int maxAdvance = 8);
  void Render(Canvas& canvas, int x, int y, int angle, const std::string& text, int pen,
              int back) override;
  void SetAdvance(int pixels) override;

  const QFont& Font() const;

 private:
  // The text's glyphs, white on black, with its baseline `ascent` rows down.
  const QImage& Glyphs(const std::string& text);

  mutable QFont font_;
  int advance_ = 0;
  // Whether font_ and ascent_ are those for advance_.
  mutable bool found_ = false;
  mutable int ascent_ = 0;
  std::unordered_map<std::string, QImage> glyphs_;
  // One row of canvas colours, for an upright text.
  std::vector<std::uint8_t> row_;
};

// Where the pixel (column, row) of a text drawn upright, with its baseline
// `ascent` rows below its top, lands when the text starts at (x, y) on its
// baseline and is turned by angle tenths of a degree (counter-clockwise, in
// quarter turns; 2700 runs the text downward).
struct CanvasPoint {
  int x;
  int y;
};
CanvasPoint TurnTextPixel(int x, int y, int angle, int ascent, int column, int row);
