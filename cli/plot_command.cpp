#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "cli/cli_run.h"
#include "cli/subcommands.h"
#include "platform/qt/qt_text_renderer.h"
#include "platform/qt/vga_palette.h"

namespace {

constexpr int kMinSide = 320;
constexpr int kMaxSide = 4096;

// Qt's messages go to standard error as usual, except its note that it
// made up a runtime directory, which says nothing about the plot.
QtMessageHandler qtStandardHandler = nullptr;

void PassQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("QStandardPaths:"))) return;
  if (qtStandardHandler != nullptr) qtStandardHandler(type, context, message);
}

// "WxH" within kMinSide .. kMaxSide each.
bool ParseSize(const std::string& text, int& width, int& height) {
  char* end = nullptr;
  const long w = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != 'x') return false;
  const char* rest = end + 1;
  const long h = std::strtol(rest, &end, 10);
  if (end == rest || *end != '\0') return false;
  if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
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

int RunPlot(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("plot", "needs one FILE");
  if (!parsed.Has("output")) return UsageError("plot", "needs -o PLOT.png (\"-\": standard output)");
  int width = 640;
  int height = 480;
  if (parsed.Has("size") && !ParseSize(parsed.Value("size"), width, height)) {
    return UsageError("plot", "--size needs WIDTHxHEIGHT, each 320 .. 4096");
  }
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
  CliRun run(parsed.Has("quiet"), width, height, &text);
  run.Run(OpenStep(parsed.operands[0]));
  const std::string output = parsed.Value("output");
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!CanvasImage(run.canvas).save(&buffer, "PNG")) Fail(output + ": the image could not be encoded");
  const std::string failure = run.os.WriteFileReplacing(output, png.toStdString());
  if (!failure.empty()) Fail(output + ": was not saved: " + failure);
  return 0;
}

}  // namespace

Subcommand PlotSubcommand() {
  return {"plot",
          "FILE",
          "draw the editor's plot of a waveform file as a PNG image",
          {{"size", 0, "WxH", "the plot's size in pixels (default 640x480)"},
           {"output", 'o', "PLOT.png", "where to write the image (\"-\": standard output)"},
           QuietSwitch()},
          "The image shows what the editor's window shows after File / Open.\n",
          RunPlot};
}
