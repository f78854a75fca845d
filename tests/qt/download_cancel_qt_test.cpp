// A download stopped from the editor's wait box, on the real toolkit and a
// real pseudo-terminal.
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <cmath>
#include <vector>

#include "app/menu_table.h"
#include "app/session.h"
#include "core/text_catalogue.h"
#include "link/command_channel.h"
#include "link/download.h"
#include "link/link_result.h"
#include "platform/os.h"
#include "platform/qt/status_boxes.h"
#include "support/sim_serial_link.h"
#include "tests/qt/download_bench.h"

namespace {

// Esc while the block goes out: the rest of the block goes as padding, the
// box says the generator holds no new waveform, and the generator, having
// refused the block, answers the next command.
TEST(QtDownload, EscInTheWaitBoxCancelsAndTheGeneratorTakesTheNextCommand) {
  QtDownloadBench bench(3000);
  PlotView& view = bench.screen.window.View();
  bool pressed = false;
  std::string shown;
  const LinkResult result = bench.SendWhile([&] {
    // A quarter of the block is out: Esc, typed at the window.
    const QList<QProgressBar*> bars = view.findChildren<QProgressBar*>();
    if (!pressed && !bars.isEmpty() && bars[0]->value() >= 25 && view.findChild<QPushButton*>() != nullptr) {
      QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      pressed = true;
    }
    if (QWidget* box = ActiveBox(); box != nullptr) {
      if (shown.empty()) {
        for (QLabel* label : box->findChildren<QLabel*>()) shown += label->text().toStdString() + "\n";
      }
      // Again at every look until the box has closed: a key that comes
      // before the box is ready for it is lost, and the box would wait.
      Press(Qt::Key_Return);
    }
  });
  EXPECT_TRUE(pressed);
  EXPECT_EQ(result.outcome, LinkOutcome::Cancelled);
  EXPECT_NE(shown.find("the FG81X holds no new waveform."), std::string::npos) << shown;
  EXPECT_TRUE(view.findChildren<StatusBox*>().isEmpty());

  EXPECT_TRUE(SendCommand(bench.session.link, bench.session.toolkit, 19, "*IDN?").Ok());
  EXPECT_TRUE(ReadReply(bench.session.link, bench.session.toolkit, 19).Ok());
  const fg81x::Instrument& generator = bench.link.Finish();
  EXPECT_EQ(ReplyString(bench.session.link.replyText), generator.Identity());
  EXPECT_EQ(generator.LastBlockStatus(), fg81x::BlockStatus::ChecksumError);
  EXPECT_EQ(generator.Log().back(), "*IDN?");
}

}  // namespace

namespace {

// What the wait box shows, and whether the note stands alone, as the user
// sees it while a cancelled download ends.
struct CancelSeen {
  std::string textAfterCancel;
  int barAfterCancel = -1;
  bool cancelEnabledAfterCancel = true;
  bool waitBoxUnderTheNote = true;
  std::string note;
};

// Esc at a quarter of the block: the box says at once that the padding
// goes out, with a bar of its own that starts again, and no Cancel to
// press; the note then stands on the plot without the box.
TEST(QtDownload, ACancelSaysAtOnceThatThePaddingGoesOutAndTheNoteStandsAlone) {
  QtDownloadBench bench(3000);
  PlotView& view = bench.screen.window.View();
  bool pressed = false;
  CancelSeen seen;
  const LinkResult result = bench.SendWhile([&] {
    // The wait box, with its Cancel (not the scaling's meter before it).
    QList<StatusBox*> boxes = view.findChildren<StatusBox*>();
    boxes.removeIf([](StatusBox* box) { return box->findChild<QPushButton*>() == nullptr; });
    if (!boxes.isEmpty()) {
      StatusBox* box = boxes[0];
      const QList<QProgressBar*> bars = box->findChildren<QProgressBar*>();
      if (!pressed && !bars.isEmpty() && bars[0]->value() >= 25) {
        QCoreApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        pressed = true;
      } else if (pressed && seen.textAfterCancel.empty()) {
        // The first look after the cancel.
        seen.textAfterCancel = box->findChildren<QLabel*>()[0]->text().toStdString();
        seen.barAfterCancel = bars.isEmpty() ? -1 : bars[0]->value();
        seen.cancelEnabledAfterCancel = box->findChild<QPushButton*>()->isEnabled();
      }
    }
    if (QWidget* note = ActiveBox(); note != nullptr) {
      if (seen.note.empty()) {
        for (QLabel* label : note->findChildren<QLabel*>()) seen.note += label->text().toStdString() + "\n";
        seen.waitBoxUnderTheNote = !boxes.isEmpty() && boxes[0]->isVisible();
      }
      // Until the note has closed, as above.
      Press(Qt::Key_Return);
    }
  });
  ASSERT_TRUE(pressed);
  EXPECT_EQ(result.outcome, LinkOutcome::Cancelled);
  EXPECT_EQ(seen.textAfterCancel, WaitText(WaitId::StoppingDownload));
  EXPECT_LT(seen.barAfterCancel, 25) << "the bar starts again for the padding";
  EXPECT_FALSE(seen.cancelEnabledAfterCancel);
  EXPECT_NE(seen.note.find("the FG81X holds no new waveform."), std::string::npos) << seen.note;
  EXPECT_FALSE(seen.waitBoxUnderTheNote);
  EXPECT_TRUE(view.findChildren<StatusBox*>().isEmpty());
  EXPECT_EQ(bench.link.Finish().LastBlockStatus(), fg81x::BlockStatus::ChecksumError);
}

}  // namespace
