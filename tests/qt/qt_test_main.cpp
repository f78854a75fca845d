// Runs the Qt adapter's tests with a real QApplication, off screen unless
// a platform is named. The process runs in a German locale (decimal comma)
// so the tests see that numbers still use a point.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/application.h"

namespace {

// The off-screen platform reports every raise and keyboard grab it cannot
// do; those reports are left out.
void QuietMessages(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (message.startsWith(QLatin1String("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  const auto application = MakeApplication(argc, argv);
  qInstallMessageHandler(QuietMessages);
  return RUN_ALL_TESTS();
}
