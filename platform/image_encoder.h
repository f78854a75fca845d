#pragma once

#include <string>

enum class ImageFormat { Png, Svg };

// Turns the plot canvas it was made for into the bytes of an image file,
// pixel for pixel in the canvas's palette. Empty when it cannot.
class ImageEncoder {
 public:
  virtual ~ImageEncoder() = default;
  virtual std::string Encode(ImageFormat format) = 0;
};
