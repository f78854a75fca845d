#pragma once

#include <string>

class PlotControl;

enum class ImageFormat { Png, Svg };

// Turns the plot as its window shows it (the canvas with the marks over
// it, the time axis, and the sampling frequency, the duration, the
// selection and the cursors under it) into the bytes of an image file: PNG
// with the canvas pixel for pixel, SVG with the drawing as paths and texts.
// Empty when it cannot.
class ImageEncoder {
 public:
  virtual ~ImageEncoder() = default;
  virtual std::string Encode(ImageFormat format, const PlotControl& view) = 0;
};
