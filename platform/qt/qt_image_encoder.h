#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>

#include "platform/image_encoder.h"

class Canvas;

// The canvas as a Qt image in the standard 16-colour palette.
QImage CanvasImage(const Canvas& canvas);
// The font of the texts under the plot in an image: the application's at
// the size of the plot's texts, as the window takes it.
QFont ImageTextFont(const Canvas& canvas);
// The plot as its window shows it, as image file bytes (see ImageEncoder):
// the canvas, with the view's marks, time axis and texts under it; empty
// when it cannot be encoded.
QByteArray EncodePlot(const Canvas& canvas, const PlotControl& view, ImageFormat format);

// The image encoder of the editor and of zep-cli plot, on one canvas.
class QtImageEncoder : public ImageEncoder {
 public:
  explicit QtImageEncoder(const Canvas& canvas) : canvas_(canvas) {}
  std::string Encode(ImageFormat format, const PlotControl& view) override;

 private:
  const Canvas& canvas_;
};
