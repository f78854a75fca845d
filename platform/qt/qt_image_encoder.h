#pragma once

#include <QByteArray>
#include <QImage>

#include "platform/image_encoder.h"

class Canvas;

// The canvas as a Qt image in the standard 16-colour palette.
QImage CanvasImage(const Canvas& canvas);
// The canvas as image file bytes: PNG, or SVG drawn with QSvgGenerator as
// one rectangle for each run of pixels of one colour in a row (exact at any
// size); empty when it cannot be encoded.
QByteArray EncodeCanvas(const Canvas& canvas, ImageFormat format);

// The image encoder of the editor and of zep-cli plot, on one canvas.
class QtImageEncoder : public ImageEncoder {
 public:
  explicit QtImageEncoder(const Canvas& canvas) : canvas_(canvas) {}
  std::string Encode(ImageFormat format) override;

 private:
  const Canvas& canvas_;
};
