/*
 * Turns a canvas of palette indices into the bytes of a picture. For PNG, EncodeCanvas has
 * CanvasImage copy the pixels into an indexed image and then saves it; for SVG the canvas is read
 * directly and painted as rectangles. Both ways take their colours from VgaPalette, and a failure
 * comes back as an empty array.
 */
#include "platform/qt/qt_image_encoder.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <cstring>
#include <map>

#include "platform/canvas.h"
#include "platform/qt/vga_palette.h"

namespace {

QByteArray EncodePng(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

// The background as one rectangle, then for each other colour one path of
// the runs of that colour, row by row.
QByteArray EncodeSvg(const Canvas& canvas) {
  const int width = canvas.ScreenWidth();
  const int height = canvas.ScreenHeight();
  const std::uint8_t* pixels = canvas.Pixels().data();
  const QVector<QRgb>& palette = VgaPalette();
  // The top left pixel decides the background. A canvas without area has no such pixel, so 0
  // stands in and nothing is read.
  const std::uint8_t background = width > 0 && height > 0 ? pixels[0] : 0;
  std::map<std::uint8_t, QPainterPath> runs;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width;) {
      // With background 0, the row 0 0 7 7 7 0 adds one rectangle for colour 7, at x = 2 and 3
      // wide.
      int end = x + 1;
      while (end < width && row[end] == row[x]) ++end;
      if (row[x] != background) runs[row[x]].addRect(x, y, end - x, 1);
      x = end;
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(width, height));
  svg.setViewBox(QRect(0, 0, width, height));
  svg.setTitle(QStringLiteral("ZEP plot"));
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  painter.setPen(Qt::NoPen);
  painter.fillRect(QRect(0, 0, width, height), QColor(palette.value(background)));
  for (const auto& [colour, path] : runs) painter.fillPath(path, QColor(palette.value(colour)));
  // The generator writes the document when painting ends, so this must come before the bytes are
  // returned.
  painter.end();
  return bytes;
}

}  // namespace

QImage CanvasImage(const Canvas& canvas) {
  const int width = canvas.ScreenWidth();
  const int height = canvas.ScreenHeight();
  QImage image(width, height, QImage::Format_Indexed8);
  // Without the memory for it the image is null, and so is the PNG.
  if (image.isNull()) return image;
  image.setColorTable(VgaPalette());
  const std::uint8_t* pixels = canvas.Pixels().data();
  for (int row = 0; row < height; ++row) {
    // QImage pads each line to a multiple of 4 bytes while canvas rows follow each other without
    // gaps: at width 638 the image steps by 640, so one copy of the whole block would skew the
    // picture.
    std::memcpy(image.scanLine(row), pixels + static_cast<std::size_t>(row) * width, static_cast<std::size_t>(width));
  }
  return image;
}

QByteArray EncodeCanvas(const Canvas& canvas, ImageFormat format) {
  return format == ImageFormat::Svg ? EncodeSvg(canvas) : EncodePng(CanvasImage(canvas));
}

std::string QtImageEncoder::Encode(ImageFormat format) { return EncodeCanvas(canvas_, format).toStdString(); }
