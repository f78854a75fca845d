/*
 * Opens the toolkit's message, confirmation and prompt boxes, its progress meters and its wait
 * boxes, and checks what they show and what they return. The first three block their caller, so a
 * test queues its keystrokes with Later before the call that opens the box, and compares results
 * once that call has returned. Meters and wait boxes hand control straight back, so their tests
 * look for the widgets among the plot view's children between calls. Input for the wait boxes is
 * posted to Qt's event queue, where it stays until a toolkit call works through it.
 */
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <optional>

#include "core/text_catalogue.h"
#include "files/file_selection.h"
#include "platform/qt/status_boxes.h"
#include "tests/qt/qt_screen.h"

namespace {

// A key with its modifiers and the value the box must return for it. In a confirmation O gives 0,
// C gives 1 and Esc gives -1, and Alt with the letter counts the same as the letter alone.
struct Answer {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int result;
};

TEST(QtBoxes, ConfirmationGivesItsThreeAnswers) {
  const Answer answers[] = {
      {Qt::Key_O, Qt::NoModifier, 0},   {Qt::Key_O, Qt::AltModifier, 0}, {Qt::Key_C, Qt::NoModifier, 1},
      {Qt::Key_C, Qt::AltModifier, 1},  {Qt::Key_Escape, Qt::NoModifier, -1},
  };
  QtScreen screen;
  for (const Answer& answer : answers) {
    Watchdog watchdog;
    // Fresh in each round, so a title read in an earlier round cannot satisfy the check below.
    std::string shownTitle;
    // The lambda holds references to this round's locals, so it has to run before the round ends,
    // which is while the box below waits for its answer.
    Later([&] {
      shownTitle = ActiveBox()->windowTitle().toStdString();
      Press(answer.key, answer.modifiers);
    });
    EXPECT_EQ(screen.toolkit.AskConfirmation(BoxId::Unnamed, -1, -1, "Warning:", "Discard?"), answer.result)
        << "key " << answer.key;
    EXPECT_EQ(shownTitle, "Warning:");
  }
}

TEST(QtBoxes, MessageBoxShowsTitleAboveTextAndClosesByItsHotKey) {
  QtScreen screen;
  const Answer closers[] = {{Qt::Key_O, Qt::NoModifier, 0}, {Qt::Key_O, Qt::AltModifier, 0},
                            {Qt::Key_Escape, Qt::NoModifier, 0}};
  for (const Answer& closer : closers) {
    Watchdog watchdog;
    QStringList labels;
    Later([&] {
      for (QLabel* label : ActiveBox()->findChildren<QLabel*>()) labels << label->text();
      Press(closer.key, closer.modifiers);
    });
    ShowBox(screen.toolkit, BoxId::VppForDc);
    const BoxText box = CatalogueBox(BoxId::VppForDc);
    // An exact list: the title label comes before the text label among the box's children, and a
    // further label would fail the check as well.
    EXPECT_EQ(labels, QStringList({box.title, box.text}));
  }
}

// A generator's reply shown in a box (the "Incorrect I.D." box shows the
// identity as its text) keeps its line breaks, and its control characters
// are shown, in the title too.
TEST(QtBoxes, ControlCharactersOfABoxAreShownNotObeyed) {
  QtScreen screen;
  Watchdog watchdog;
  QStringList labels;
  QString windowTitle;
  Later([&] {
    windowTitle = ActiveBox()->windowTitle();
    for (QLabel* label : ActiveBox()->findChildren<QLabel*>()) labels << label->text();
    Press(Qt::Key_O, Qt::NoModifier);
  });
  // The literals are split because a hex escape takes every hex digit that follows: unsplit, \x07
  // would swallow the F and \x9b the 1. The pair c2 9b is a control character in valid UTF-8 and
  // is shown as its two bytes, the lone 9b is no valid UTF-8 and is shown as one, while c3 a9 is a
  // letter and stays.
  screen.toolkit.ShowMessageBox(BoxId::Unnamed, -1, -1, "Note\x1b[2J:", "\x1b]0;owned\x07" "FG\xc2\x9b" "1m\n\x9b\xc3\xa9\r");
  EXPECT_EQ(windowTitle, QString(R"(Note\x1b[2J:)"));
  EXPECT_EQ(labels, QStringList({R"(Note\x1b[2J:)", QString::fromUtf8(R"(\x1b]0;owned\x07FG\xc2\x9b1m)" "\n"
                                                                      R"(\x9b)" "\xc3\xa9" R"(\r)")}));
}

TEST(QtBoxes, PromptTypingReplacesTheDefaultAndEscLeavesIt) {
  QtScreen screen;
  struct Case {
    const char* typed;  // nullptr: Esc
    std::optional<std::string> result;
  };
  const Case cases[] = {
      {"25", "25"},        // the first key replaces "1000"
      {"123456", "1234"},  // at most maxLength characters
      {nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    Watchdog watchdog;
    // Carries the default in and the answer out. For "123456" the 1 replaces "1000", 2 to 4 fill
    // the four characters allowed, and 5 and 6 are dropped.
    std::string buffer = "1000";
    Later([&] {
      if (c.typed == nullptr) {
        Press(Qt::Key_Escape);
        return;
      }
      Type(c.typed);
      Press(Qt::Key_Return);
    });
    const bool accepted = screen.toolkit.PromptText(PromptId::PointCount, -1, -1, "Number of points?\nMin=8", buffer, 4);
    EXPECT_EQ(accepted, c.result.has_value());
    // After Esc the result is empty, so the buffer must still hold the default.
    EXPECT_EQ(buffer, c.result.value_or("1000"));
  }
}

// The pair -1, -1 asks for a centred box; other values are the box's top-left corner in the plot
// view's own coordinates, hence the mapping to global ones before comparing.
TEST(QtBoxes, BoxesAreCentredOrPlacedRelativeToThePlot) {
  QtScreen screen;
  PlotView& view = screen.window.View();
  QPoint placed, centred;
  {
    Watchdog watchdog;
    Later([&] {
      placed = ActiveBox()->pos();
      Press(Qt::Key_Escape);
    });
    screen.toolkit.ShowMessageBox(BoxId::Unnamed, 10, 20, "Note:", "Placed");
  }
  {
    Watchdog watchdog;
    Later([&] {
      centred = ActiveBox()->geometry().center();
      Press(Qt::Key_Escape);
    });
    screen.toolkit.ShowMessageBox(BoxId::Unnamed, -1, -1, "Note:", "Centred");
  }
  EXPECT_EQ(placed, view.mapToGlobal(QPoint(10, 20)));
  // The horizontal and vertical offsets are added, so 4 pixels is the bound for both together.
  EXPECT_LE((centred - view.mapToGlobal(view.rect().center())).manhattanLength(), 4);  // rounding of odd sizes
}

// A cursor key pressed first keeps the default for editing, where a typed character would replace
// it. Home matters too: the 5 goes before the two zeros left, giving 500 and not 005.
TEST(QtBoxes, PromptEditingKeys) {
  QtScreen screen;
  Watchdog watchdog;
  std::string buffer = "1000";
  Later([] {
    Press(Qt::Key_End);        // keeps the default, cursor at the end
    Press(Qt::Key_Backspace);  // 100
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);  // 00
    Type("5");              // 500
    Press(Qt::Key_Return);
  });
  EXPECT_TRUE(screen.toolkit.PromptText(PromptId::SampleRate, 10, 20, "Rate:", buffer, 8));
  EXPECT_EQ(buffer, "500");
}

// A path prompt takes a path longer than its field shows, and the field
// stays about 40 characters wide, scrolling.
TEST(QtBoxes, PathPromptScrollsAndKeepsALongPathWhole) {
  QtScreen screen;
  Watchdog watchdog;
  // 10 + 300 + 13 = 323 characters, far more than the field shows at once.
  const std::string path = "/home/lab/" + std::string(300, 'm') + "/sine1000.wav";
  std::string buffer = "*.wav";
  int fieldWidth = 0, fortyWidth = 0;
  Later([&] {
    auto* entry = ActiveBox()->findChild<QLineEdit*>();
    // Measured inside the lambda because the field belongs to the box, which is open only during
    // the prompt.
    fieldWidth = entry->width();
    fortyWidth = entry->fontMetrics().horizontalAdvance(QString(41, QLatin1Char('0'))) + 12;
    Type(path.c_str());
    Press(Qt::Key_Return);
  });
  EXPECT_TRUE(screen.toolkit.PromptText(PromptId::SavePath, -1, -1, CatalogueText(PromptId::SavePath), buffer, PathTextLength));
  EXPECT_EQ(buffer, path);
  EXPECT_LE(fieldWidth, fortyWidth);
  // The lower bound catches a field squeezed to a few characters, which the upper bound alone
  // would let pass.
  EXPECT_GT(fieldWidth, fortyWidth / 2);
}

TEST(QtBoxes, ProgressMeterAndNestedWaitBoxesShowTheirState) {
  QtScreen screen;
  PlotView& view = screen.window.View();
  const int meter = screen.toolkit.OpenProgressMeter(MeterId::Unnamed, -1, -1, "Computing", "% Done:0:100");
  // Zero is the null handle, which later calls ignore, so going on with it would test nothing.
  ASSERT_NE(meter, 0);
  screen.toolkit.UpdateProgressMeter(meter, 40);
  QList<QProgressBar*> bars = view.findChildren<QProgressBar*>();
  ASSERT_EQ(bars.size(), 1);
  EXPECT_EQ(bars[0]->value(), 40);
  QStringList labels;
  for (QLabel* label : view.findChildren<QLabel*>()) labels << label->text();
  // The scale text lists middle, left, right, but the labels stand in reading order: left, middle,
  // right.
  EXPECT_EQ(labels, QStringList({"Computing", "0", "% Done", "100"}));
  screen.toolkit.UpdateProgressMeter(0, 50);  // a null handle is ignored
  screen.toolkit.CloseProgressMeter(0);
  screen.toolkit.CloseProgressMeter(meter);
  // No events are processed here first, so the bar must be gone from the view by the time the
  // close returns.
  EXPECT_TRUE(view.findChildren<QProgressBar*>().isEmpty());

  screen.toolkit.OpenWaitBox(WaitId::Unnamed, -1, -1, "Sending");
  screen.toolkit.OpenWaitBox(WaitId::Unnamed, 5, 5, "Waiting for the generator");
  screen.toolkit.UpdateWaitBox(30);
  bars = view.findChildren<QProgressBar*>();
  // Two boxes are open but there is one bar: the update gave it to the inner box alone, as the
  // position 5, 5 of its parent confirms.
  ASSERT_EQ(bars.size(), 1);
  EXPECT_EQ(bars[0]->value(), 30);
  EXPECT_EQ(bars[0]->parentWidget()->pos(), QPoint(5, 5));
  // Each open needs its own close; nested boxes do not close together.
  screen.toolkit.CloseWaitBox();
  screen.toolkit.CloseWaitBox();
  EXPECT_TRUE(view.findChildren<StatusBox*>().isEmpty());
}

// Counts the key presses and clicks that reach a widget.
class InputCounter : public QObject {
 public:
  int seen = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) ++seen;
    // False lets the event travel on, so counting changes nothing about its delivery.
    return false;
  }
};

// Only queues the events; nothing has reacted when this returns. The queue takes ownership, so
// they must come from new.
void PostKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, modifiers));
  QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, modifiers));
}

void PostClick(QWidget* target) {
  const QPointF centre = QRectF(target->rect()).center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // The buttons argument is the state after the event: left held after the press, none after the
    // release.
    QCoreApplication::postEvent(target, new QMouseEvent(type, centre, target->mapToGlobal(centre), Qt::LeftButton,
                                                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                        Qt::NoModifier));
  }
}

// Input that arrives while the work runs reaches the box alone: its Cancel
// button, Esc and C cancel it; keys and clicks meant for the window are
// dropped, so no menu or command starts in the middle of the work.
TEST(QtBoxes, CancellableWaitBoxTakesItsCancelAndNothingElse) {
  QtScreen screen;
  PlotView& view = screen.window.View();
  InputCounter counter;
  view.installEventFilter(&counter);
  // Kept as functions because the Cancel button exists only while a box is open, so it must be
  // looked up anew in each round.
  const std::function<void()> cancels[] = {
      [&] { PostClick(view.findChild<QPushButton*>()); },
      [&] { PostKey(&view, Qt::Key_Escape); },
      [&] { PostKey(&view, Qt::Key_C); },
      [&] { PostKey(&view, Qt::Key_C, Qt::AltModifier); },
  };
  for (const auto& cancel : cancels) {
    OpenCancellableWait(screen.toolkit, WaitId::SendingData);
    screen.toolkit.UpdateWaitBox(20);
    PostKey(&view, Qt::Key_F, Qt::AltModifier);
    PostKey(&view, Qt::Key_Return);
    PostClick(&view);
    // Stray input must not count as a cancel. Nothing else here runs the event loop, so asking for
    // the state is also what delivers the posted events.
    EXPECT_FALSE(screen.toolkit.WaitBoxCancelled());
    cancel();
    EXPECT_TRUE(screen.toolkit.WaitBoxCancelled());
    EXPECT_TRUE(screen.toolkit.WaitBoxCancelled()) << "a cancel holds until the box closes";
    screen.toolkit.CloseWaitBox();
  }
  // Over four rounds 12 stray presses and clicks and 3 cancelling keys were posted to the view,
  // and none may reach it.
  EXPECT_EQ(counter.seen, 0);
  // A menu opened by Alt+F would show up as the active popup.
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(view.findChildren<StatusBox*>().isEmpty());

  // A plain wait box has no button and is never cancelled.
  screen.toolkit.OpenWaitBox(WaitId::Unnamed, -1, -1, "Sending");
  PostKey(&view, Qt::Key_Escape);
  EXPECT_EQ(view.findChild<QPushButton*>(), nullptr);
  EXPECT_FALSE(screen.toolkit.WaitBoxCancelled());
  screen.toolkit.CloseWaitBox();
  // Works off events still queued for the view while the screen exists.
  QCoreApplication::processEvents();
}

TEST(QtBoxes, MeterScaleSplitsIntoMiddleLeftRight) {
  const MeterScale scale = SplitMeterScale("50:0:100");
  EXPECT_EQ(scale.middle, "50");
  EXPECT_EQ(scale.left, "0");
  EXPECT_EQ(scale.right, "100");
  // Without colons the whole text is the middle part and the left stays empty.
  const MeterScale partial = SplitMeterScale("% Done");
  EXPECT_EQ(partial.middle, "% Done");
  EXPECT_EQ(partial.left, "");
}

}  // namespace
