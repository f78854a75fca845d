#include "platform/qt/qt_image_encoder.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/picture_recorder.h"
#include "platform/plot_control.h"
#include "platform/qt/plot_view.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_text_renderer.h"
#include "platform/qt/time_axis_strip.h"
#include "platform/qt/vga_palette.h"

namespace {

const QColor kAxisColour(0, 0, 170);

QColor PaletteColour(int colour) { return QColor::fromRgb(VgaPalette().value(colour & 0x0F)); }

// What goes under the canvas: the time axis in its strip, then a line for
// each of the sampling frequency with the duration, the selection and the
// cursors that the window shows.
struct Margin {
  std::vector<AxisLabel> axis;
  int axisHeight = 0;
  std::vector<QString> lines;
  QFont font;
  int lineHeight = 0;

  int Height() const { return axisHeight + static_cast<int>(lines.size()) * lineHeight; }
};

Margin MarginOf(const Canvas& canvas, const PlotControl& view) {
  Margin margin;
  margin.font = ImageTextFont(canvas);
  margin.axisHeight = AxisHeight(margin.font);
  const QFontMetrics metrics(margin.font);
  margin.axis = view.AxisLabels(
      [&metrics](const std::string& text) { return metrics.horizontalAdvance(ToQt(text)); }, kAxisLabelGap);
  for (const std::string& line : {view.SamplingReadout(), view.SelectionReadout(), view.CursorReadout()}) {
    if (!line.empty()) margin.lines.push_back(ToQt(line));
  }
  margin.lineHeight = metrics.height() + 2;
  return margin;
}

// The margin under the canvas, from the painter's origin, `width` wide.
void PaintMargin(QPainter& painter, const Margin& margin, int width) {
  painter.fillRect(0, 0, width, margin.Height(), Qt::white);
  painter.setFont(margin.font);
  painter.setPen(kAxisColour);
  PaintTimeAxis(painter, margin.axis, 1.0, width);
  painter.setPen(Qt::black);
  const int left = QFontMetrics(margin.font).horizontalAdvance(QLatin1Char(' '));
  for (size_t i = 0; i < margin.lines.size(); ++i) {
    const QRect line(left, margin.axisHeight + static_cast<int>(i) * margin.lineHeight, width - 2 * left,
                     margin.lineHeight);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, margin.lines[i]);
  }
}

QByteArray EncodePng(const Canvas& canvas, const PlotControl& view) {
  const QImage plot = CanvasImage(canvas);
  if (plot.isNull()) return {};
  const Margin margin = MarginOf(canvas, view);
  QImage image(plot.width(), plot.height() + margin.Height(), QImage::Format_RGB32);
  if (image.isNull()) return {};
  {
    QPainter painter(&image);
    painter.drawImage(0, 0, plot);
    PaintPlotOverlay(painter, view.Overlay());
    painter.translate(0, plot.height());
    PaintMargin(painter, margin, plot.width());
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

// A recorded pixel covers (x, y) .. (x + 1, y + 1); a line of the canvas
// runs through the middle of its pixels, `width` pixels across.
QPointF Centre(PicturePoint point, int width) {
  const double offset = -((width - 1) / 2) + width / 2.0;
  return {point.x + offset, point.y + offset};
}

void PaintLines(QPainter& painter, const Picture& picture, int width) {
  for (const PictureLine& line : picture.lines) {
    QPainterPath path(Centre(line.points.front(), width));
    for (size_t i = 1; i < line.points.size(); ++i) path.lineTo(Centre(line.points[i], width));
    QPen pen(PaletteColour(line.colour), width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.strokePath(path, pen);
  }
}

// A run of dots as one dashed line: a dash on each dot, the gap between.
void PaintDots(QPainter& painter, const Picture& picture, int width) {
  for (const PictureDots& run : picture.dots) {
    const PicturePoint last{run.first.x + (run.count - 1) * run.step.x, run.first.y + (run.count - 1) * run.step.y};
    const int spacing = std::max(std::abs(run.step.x), std::abs(run.step.y));
    const bool straight = run.count > 1 && (run.step.x == 0 || run.step.y == 0);
    QPen pen(PaletteColour(run.colour), width, Qt::SolidLine, Qt::FlatCap);
    if (!straight) {
      pen.setCapStyle(Qt::SquareCap);
      painter.setPen(pen);
      for (int i = 0; i < run.count; ++i) {
        const QPointF at = Centre({run.first.x + i * run.step.x, run.first.y + i * run.step.y}, width);
        painter.drawLine(at, at);
      }
      continue;
    }
    if (spacing > width) pen.setDashPattern({1.0, static_cast<double>(spacing - width) / width});
    // From the leading edge of the first dot to the trailing edge of the last.
    const QPointF from = Centre(run.first, width), to = Centre(last, width);
    const QPointF along(run.step.x == 0 ? 0.0 : (run.step.x > 0 ? 0.5 : -0.5) * width,
                        run.step.y == 0 ? 0.0 : (run.step.y > 0 ? 0.5 : -0.5) * width);
    painter.setPen(pen);
    painter.drawLine(from - along, to + along);
  }
}

void PaintTexts(QPainter& painter, const Picture& picture, int textAdvance) {
  // The canvas's font, as large as it can be without its characters
  // advancing further than the canvas's: glyphs drawn without the canvas's
  // hinting run wider at the same size.
  const QtTextRenderer renderer(textAdvance);
  const int advance = QFontMetrics(renderer.Font()).horizontalAdvance(QLatin1Char('M'));
  QFont font = renderer.Font();
  font.setStyleStrategy(QFont::PreferDefault);
  font.setHintingPreference(QFont::PreferNoHinting);
  while (font.pixelSize() > 6 && QFontMetricsF(font).horizontalAdvance(QLatin1Char('M')) > advance) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  painter.setFont(font);
  for (const PictureText& text : picture.texts) {
    painter.save();
    painter.setPen(PaletteColour(text.colour));
    painter.translate(text.x, text.y);
    // Tenths of a degree counter-clockwise; 2700 runs the text downward.
    painter.rotate(-text.angle / 10.0);
    painter.drawText(QPointF(0, 0), ToQt(text.text));
    painter.restore();
  }
}

QByteArray EncodeSvg(const Canvas& canvas, const PlotControl& view) {
  const int width = canvas.ScreenWidth();
  const int height = canvas.ScreenHeight();
  PictureRecorder recorder(width, height, canvas.Background());
  view.DrawPicture(recorder);
  const Picture& picture = recorder.Recorded();
  const Margin margin = MarginOf(canvas, view);
  const int total = height + margin.Height();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(width, total));
  svg.setViewBox(QRect(0, 0, width, total));
  svg.setTitle(QStringLiteral("ZEP plot"));
  // A pixel of the plot is a pixel of a screen at 96 dots per inch.
  svg.setResolution(96);
  QPainter painter;
  if (!painter.begin(&svg)) return {};
  painter.fillRect(QRect(0, 0, width, height), PaletteColour(picture.background));
  PaintDots(painter, picture, canvas.LineWidth());
  PaintLines(painter, picture, canvas.LineWidth());
  PaintTexts(painter, picture, canvas.TextAdvance());
  PaintPlotOverlay(painter, view.Overlay());
  painter.translate(0, height);
  PaintMargin(painter, margin, width);
  painter.end();
  return bytes;
}

}  // namespace

QFont ImageTextFont(const Canvas& canvas) {
  QFont font = QGuiApplication::font();
  font.setPixelSize(QtTextRenderer(canvas.TextAdvance()).Font().pixelSize());
  return font;
}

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

QByteArray EncodePlot(const Canvas& canvas, const PlotControl& view, ImageFormat format) {
  return format == ImageFormat::Svg ? EncodeSvg(canvas, view) : EncodePng(canvas, view);
}

std::string QtImageEncoder::Encode(ImageFormat format, const PlotControl& view) {
  return EncodePlot(canvas_, view, format).toStdString();
}
