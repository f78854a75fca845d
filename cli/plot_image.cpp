// The plot module of zep-cli: the editor's canvas drawn with Qt's font
// engine and written as PNG or SVG by File / Export Image. Loaded by
// `zep-cli plot` only, so every other subcommand starts without Qt.

#include "cli/plot_image.h"

#include <QGuiApplication>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "cli/cli_run.h"
#include "cli/editor_prompts.h"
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

void DrawPlot(const char* wave, const char* output, int width, int height, bool quiet) {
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
  CliRun run(quiet, width, height, text);
  QtImageEncoder images(run.canvas);
  run.session.images = &images;
  run.Run(OpenStep(wave));
  // File / Export Image, as the editor writes it.
  run.Run(Step{{PromptAnswer{prompt::ImagePath, output, output, true}}, {}, "", MenuCommand("File", "Export Image")});
}

}  // namespace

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
