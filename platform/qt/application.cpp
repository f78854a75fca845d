#include "platform/qt/application.h"

#include <QApplication>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/control_text.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

// Qt's own fatal messages end the process with an abort; before the window
// exists that means the display could not be used.
void FatalBeforeStart(QtMsgType type, const QMessageLogContext&, const QString& message) {
  std::fprintf(stderr, "%s\n", EscapeControls(message.toLocal8Bit().toStdString()).c_str());
  if (type == QtFatalMsg) {
    std::fputs("Mn Sys Err - FATAL - InitGrafix failed.\n", stderr);
    std::fflush(stderr);
    std::_Exit(8);
  }
}

}  // namespace

bool DisplayAvailable(const std::vector<std::string>& toolkitArguments) {
  if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("QT_QPA_PLATFORM")) return true;
  return std::find(toolkitArguments.begin(), toolkitArguments.end(), "-platform") != toolkitArguments.end();
}

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
  const QtMessageHandler previous = qInstallMessageHandler(FatalBeforeStart);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  std::setlocale(LC_NUMERIC, "C");
  return application;
}
