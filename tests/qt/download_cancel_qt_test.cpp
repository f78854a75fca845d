// A download stopped from the editor's wait box, on the real toolkit and a
// real pseudo-terminal.
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>
#include <vector>

#include "app/menu_table.h"
#include "core/session.h"
#include "link/command_channel.h"
#include "link/download.h"
#include "link/link_result.h"
#include "platform/os.h"
#include "platform/qt/status_boxes.h"
#include "support/sim_serial_link.h"
#include "tests/qt/qt_screen.h"

namespace {

// Esc while the block goes out: the rest of the block goes as padding, the
// box says the generator holds no new waveform, and the generator, having
// refused the block, answers the next command.
TEST(QtDownload, EscInTheWaitBoxCancelsAndTheGeneratorTakesTheNextCommand) {
  QtScreen screen;
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  InstallMenuBar(session);
  SimSerialLink link(session);
  std::vector<float> points(3000);
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = static_cast<float>(std::sin(i * 0.01));
  InstallWaveform(session, points, 2.0f);

  PlotView& view = screen.window.View();
  bool pressed = false;
  std::string shown;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    // A quarter of the block is out: Esc, typed at the window.
    const QList<QProgressBar*> bars = view.findChildren<QProgressBar*>();
    if (!pressed && !bars.isEmpty() && bars[0]->value() >= 25 && view.findChild<QPushButton*>() != nullptr) {
      QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      pressed = true;
    }
    if (QWidget* box = ActiveBox(); box != nullptr && shown.empty()) {
      for (QLabel* label : box->findChildren<QLabel*>()) shown += label->text().toStdString() + "\n";
      Press(Qt::Key_Return);
    }
  });
  user.start(5);
  const LinkResult result = SendWaveform(session);
  user.stop();
  EXPECT_TRUE(pressed);
  EXPECT_EQ(result.outcome, LinkOutcome::Cancelled);
  EXPECT_NE(shown.find("the FG81X holds no new waveform."), std::string::npos) << shown;
  EXPECT_TRUE(view.findChildren<StatusBox*>().isEmpty());

  EXPECT_TRUE(SendCommand(session, 19, "*IDN?").Ok());
  EXPECT_TRUE(ReadReply(session, 19).Ok());
  const fg81x::Instrument& generator = link.Finish();
  EXPECT_EQ(ReplyString(session.link.replyText), generator.Identity());
  EXPECT_EQ(generator.LastBlockStatus(), fg81x::BlockStatus::ChecksumError);
  EXPECT_EQ(generator.Log().back(), "*IDN?");
}

}  // namespace
