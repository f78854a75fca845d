// The plot module of zep-cli: the editor's canvas drawn with Qt's font
// engine and encoded as PNG. Loaded by `zep-cli plot` only, so every other
// subcommand starts without Qt.

#include "cli/plot_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "cli/cli_run.h"
#include "platform/qt/qt_text_renderer.h"
#include "platform/qt/vga_palette.h"

namespace {

// Qt's messages go to standard error as usual, except its note that it
// made up a runtime directory, which says nothing about the plot.
QtMessageHandler qtStandardHandler = nullptr;

void PassQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("QStandardPaths:"))) return;
  if (qtStandardHandler != nullptr) qtStandardHandler(type, context, message);
}

QImage CanvasImage(const Canvas& canvas) {
  const int width = canvas.ScreenWidth();
  const int height = canvas.ScreenHeight();
  QImage image(width, height, QImage::Format_Indexed8);
  image.setColorTable(VgaPalette());
  const std::uint8_t* pixels = canvas.Pixels().data();
  for (int row = 0; row < height; ++row) {
    std::memcpy(image.scanLine(row), pixels + static_cast<std::size_t>(row) * width, static_cast<std::size_t>(width));
  }
  return image;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ZepCliDrawPlot(const char* wave, const char* output,
                                                                      int width, int height, bool quiet) {
  // Text is drawn by Qt's font engine, which needs a GUI application; the
  // offscreen platform keeps it off any display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qtStandardHandler = qInstallMessageHandler(PassQtMessage);
  int argc = 1;
  char name[] = "zep-cli";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");

  QtTextRenderer text;
  CliRun run(quiet, width, height, &text);
  run.Run(OpenStep(wave));
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!CanvasImage(run.canvas).save(&buffer, "PNG")) Fail(std::string(output) + ": the image could not be encoded");
  const std::string failure = run.os.WriteFileReplacing(output, png.toStdString());
  if (!failure.empty()) Fail(std::string(output) + ": was not saved: " + failure);
  return 0;
}
