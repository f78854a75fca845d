// The plot module of zep-cli: the editor's canvas drawn with Qt's font
// engine and written as PNG or SVG by File / Export Image. Loaded by
// `zep-cli plot` only, so every other subcommand starts without Qt.

#include "cli/plot_image.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>

#include "cli/cli_run.h"
#include "cli/spectrum_output.h"
#include "platform/qt/qt_image_encoder.h"
#include "platform/qt/qt_text_renderer.h"

namespace {

// Qt's messages go to standard error as usual, except its note that it
// made up a runtime directory, which says nothing about the plot.
QtMessageHandler qtStandardHandler = nullptr;

// A fatal one (no platform plugin could be loaded) ends the run as any
// refusal does, not with an abort.
void PassQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) Fail(message.toStdString());
  if (message.startsWith(QStringLiteral("QStandardPaths:"))) return;
  if (qtStandardHandler != nullptr) qtStandardHandler(type, context, message);
}

// Text is drawn by Qt's font engine, which needs a GUI application; the
// offscreen platform keeps it off any display.
std::unique_ptr<QGuiApplication> StartQt() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qtStandardHandler = qInstallMessageHandler(PassQtMessage);
  static int argc = 1;
  static char name[] = "zep-cli";
  static char* argv[] = {name, nullptr};
  auto application = std::make_unique<QGuiApplication>(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return application;
}

void DrawPlot(const char* wave, const char* output, int width, int height, bool quiet) {
  const auto application = StartQt();

  QtTextRenderer text;
  CliRun run(quiet, width, height, text);
  QtImageEncoder images(run.canvas);
  run.session.images = &images;
  run.Run(OpenStep(wave));
  // File / Export Image, as the editor writes it.
  run.Run(Step{{PromptAnswer{PromptId::ImagePath, output, output, true}}, {}, "", MenuCommand(MenuItemId::ExportImage)});
}

constexpr int kSpectrumWidth = 1000;
constexpr int kSpectrumHeight = 400;
constexpr int kSpectrumAdvance = 8;

void DrawSpectrum(const char* wave, const char* output, bool played, int window, bool json, bool quiet) {
  const auto application = StartQt();
  SpectrumPaneState state;
  state.played = played;
  state.window = static_cast<SpectrumWindow>(window);
  CliRun run(quiet);
  const SpectrumPicture picture = FileSpectrum(run, wave, state);
  if (json) PrintSpectrumJson(picture);
  QtTextRenderer text(kSpectrumAdvance);
  Canvas pane(kSpectrumWidth, kSpectrumHeight, Colour::White);
  pane.SetTextRenderer(&text);
  DrawSpectrumPane(pane, kSpectrumAdvance, picture, std::nullopt);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!CanvasImage(pane).save(&buffer, "PNG")) Fail(std::string(output) + ": the picture could not be encoded");
  const std::string failure = run.os.WriteFileReplacing(output, bytes.toStdString());
  if (!failure.empty()) Fail(std::string(output) + ": was not saved: " + failure);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ZepCliDrawSpectrum(const char* wave, const char* output,
                                                                          bool played, int window, bool json,
                                                                          bool quiet) {
  try {
    DrawSpectrum(wave, output, played, window, json, quiet);
  } catch (const std::bad_alloc&) {
    Fail(std::strerror(ENOMEM));
  } catch (const std::exception& error) {
    Fail(error.what());
  }
  return 0;
}

// zep-cli has a C++ run-time of its own, linked in, so no exception can
// cross into it: one that ends the drawing ends the run here, as in main.
extern "C" __attribute__((visibility("default"))) int ZepCliDrawPlot(const char* wave, const char* output,
                                                                      int width, int height, bool quiet) {
  try {
    DrawPlot(wave, output, width, height, quiet);
  } catch (const std::bad_alloc&) {
    Fail(std::strerror(ENOMEM));
  } catch (const std::exception& error) {
    Fail(error.what());
  }
  return 0;
}
