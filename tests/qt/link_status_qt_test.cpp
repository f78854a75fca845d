// The status line about the generator, on the real window, with the
// simulated generator on a real pseudo-terminal.
#include <QLabel>
#include <QStatusBar>
#include <cmath>
#include <cstdio>
#include <regex>
#include <vector>

#include "app/link_rows.h"
#include "app/menu_table.h"
#include "app/session.h"
#include "link/command_channel.h"
#include "link/download.h"
#include "link/link_form.h"
#include "link/link_readout.h"
#include "platform/os.h"
#include "support/sim_serial_link.h"
#include "tests/qt/qt_screen.h"

namespace {

constexpr int kLineRate = 9600;

// The link's status line as the window shows it while the menu bar waits,
// whole.
std::string ShownLinkLine(QtScreen& screen, Session& session) {
  Watchdog watchdog;
  std::string shown;
  Later([&] {
    QTest::qWait(50);
    const QString text = screen.window.LinkReadout();
    shown = text.toStdString();
    for (const QLabel* label : screen.window.statusBar()->findChildren<QLabel*>()) {
      if (label->text() == text) EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(text)) << shown;
    }
    screen.window.close();
  });
  screen.toolkit.RunMenuBar(session.shell.menuBar);
  return shown;
}

// Answers the box or form open now with a key, once.
void AnswerWith(Qt::Key key) {
  Later([key] { Press(key); });
}

TEST(QtLinkStatus, NamesTheLinkThenTheModelThenTheDownloadsPointsAndSeconds) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  InstallMenuBar(session);
  screen.toolkit.SetLinkSource([&] { return LinkReadout(session.link, session.options); });
  EXPECT_EQ(ShownLinkLine(screen, session), "No generator link");

  // The generator on COM2, chosen in the link form: RS232 (R), then Okay (O)
  // with COM2 at 9600 baud as the form offers them.
  SimSerialLink generator(session, {.model = 812}, kLineRate, false);
  Later([] {
    Press(Qt::Key_R);
    Press(Qt::Key_O);
  });
  EXPECT_TRUE(LinkFormRow(session).Ok());
  const std::string port = "Link: RS232 COM2 " + session.options.com2Device + " 9600 baud";
  EXPECT_EQ(ShownLinkLine(screen, session), port);

  AnswerWith(Qt::Key_Return);  // "FG812 Found"
  EXPECT_TRUE(QueryIdentity(session.link, session.toolkit).Ok());
  EXPECT_EQ(ShownLinkLine(screen, session), port + "   FG812");

  // 500 points are a block of 1002 bytes: 1.15 s on a 9600-baud line of 11
  // bits a byte.
  std::vector<float> points(500);
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = static_cast<float>(std::sin(i * 0.05));
  InstallWaveform(session, points, 2.0f);
  EXPECT_TRUE(SendWaveformRow(session).Ok());
  const std::string line = ShownLinkLine(screen, session);
  std::smatch match;
  ASSERT_TRUE(std::regex_match(line, match, std::regex(port + "   FG812   Sent 500 points in ([0-9]+\\.[0-9]) s")))
      << line;
  const double seconds = std::stod(match[1].str());
  EXPECT_GE(seconds, 1.1);
  EXPECT_LT(seconds, 10.0);
  EXPECT_EQ(generator.Finish().LastBlockStatus(), fg81x::BlockStatus::Verified);
}

}  // namespace
