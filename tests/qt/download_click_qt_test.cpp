// A click with the mouse on the download wait box's Cancel, made by the X
// server (xdotool) on a virtual screen: the test runs on the xcb platform
// only (ctest runs it under xvfb-run), and is skipped elsewhere.
#include <spawn.h>
#include <sys/wait.h>

#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>
#include <string>
#include <vector>

#include "app/menu_table.h"
#include "app/session.h"
#include "link/download.h"
#include "link/link_result.h"
#include "platform/os.h"
#include "platform/qt/status_boxes.h"
#include "support/sim_serial_link.h"
#include "tests/qt/download_bench.h"

extern char** environ;

namespace {

// Starts xdotool to move the pointer to the screen point and click there;
// the process number, for waiting on it.
pid_t ClickAt(QPoint point) {
  const std::string x = std::to_string(point.x());
  const std::string y = std::to_string(point.y());
  std::vector<std::string> arguments{"xdotool", "mousemove", "--sync", x, y, "click", "1"};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

TEST(QtUnderX, AClickOnTheWaitBoxsCancelCancelsTheDownload) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (xvfb-run)";
  // A block of about 7 s at the line's 19200 baud: time enough for the
  // click to arrive on a loaded machine.
  QtDownloadBench bench(6000);
  PlotView& view = bench.screen.window.View();
  pid_t clicker = -1;
  bool noted = false;
  const LinkResult result = bench.SendWhile([&] {
    QPushButton* cancel = view.findChild<QPushButton*>();
    const QList<QProgressBar*> bars = cancel != nullptr ? cancel->parentWidget()->findChildren<QProgressBar*>()
                                                        : QList<QProgressBar*>();
    // The block has begun to go out: the user clicks Cancel, once.
    if (clicker < 0 && !bars.isEmpty() && bars[0]->value() >= 1) {
      clicker = ClickAt(cancel->mapToGlobal(cancel->rect().center()));
      ASSERT_GT(clicker, 0) << "xdotool could not be started";
    }
    if (QWidget* note = ActiveBox(); note != nullptr && !noted) {
      noted = true;
      Press(Qt::Key_Return);
    }
  });
  ASSERT_GT(clicker, 0);
  int status = 0;
  waitpid(clicker, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
  EXPECT_EQ(result.outcome, LinkOutcome::Cancelled);
  EXPECT_TRUE(noted);
  const fg81x::Instrument& generator = bench.link.Finish();
  EXPECT_EQ(generator.LastBlockStatus(), fg81x::BlockStatus::ChecksumError);
}

}  // namespace
