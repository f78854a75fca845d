// After each shape, made from the keyboard over the trace of another on the
// real window, the screen is exactly the plot drawn afresh: no pixel of the
// old trace or of its texts is left. The pulse train's meter keeps clear of
// the status texts.
#include <QLabel>
#include <QPointer>
#include <utility>

#include "app/command_loop.h"
#include "app/session.h"
#include "display/layout.h"
#include "display/plot.h"
#include "platform/os.h"
#include "support/test_session.h"
#include "tests/qt/qt_screen.h"

namespace {

// Wide, with letters narrower than an eighth of a column, as the window
// shows the plot on a 1920 x 1080 screen.
constexpr int kWidth = 1920;
constexpr int kHeight = 800;

// Where two canvases differ: the count of pixels and the first one.
std::string Differences(const Canvas& shown, const Canvas& expected) {
  int count = 0;
  std::string first;
  for (int y = 0; y < shown.ScreenHeight(); ++y) {
    for (int x = 0; x < shown.ScreenWidth(); ++x) {
      if (shown.ReadPixel(x, y) == expected.ReadPixel(x, y)) continue;
      if (count++ == 0) {
        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                std::to_string(shown.ReadPixel(x, y)) + " instead of " + std::to_string(expected.ReadPixel(x, y));
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ;" + first;
}

// The screen drawn afresh for a waveform record: the empty plot with its
// status texts, and the trace of the window shown when one is drawn.
class FreshScreen {
 public:
  explicit FreshScreen(Toolkit& toolkit) : canvas_(kWidth, kHeight, Colour::White), session_(toolkit, canvas_, os_) {
    canvas_.SetTextRenderer(&text_);
    FitCanvas(canvas_, kWidth, kHeight);
  }
  const Canvas& Of(const Session& shown) {
    FitCanvas(canvas_, kWidth, kHeight);
    session_.waveform = shown.waveform;
    session_.plot = shown.plot;
    session_.window = shown.window;
    session_.view.DrawFrame();
    if (shown.window.traceDrawn) {
      session_.view.DrawPoints(shown.window.first, shown.window.end);
    } else {
      session_.view.DrawStatus();
    }
    return canvas_;
  }

 private:
  Canvas canvas_;
  QtTextRenderer text_;
  PosixOs os_;
  Session session_;
};

// The texts of the active box's labels, joined.
QString BoxText() {
  QString text;
  if (QWidget* box = ActiveBox()) {
    for (QLabel* label : box->findChildren<QLabel*>()) text += label->text() + QLatin1Char('|');
  }
  return text;
}

// What the user types at each prompt of the shapes; the pulse train's later
// locations step on by 50 points.
std::string AnswerFor(const QString& prompt, int& laterLocation) {
  if (prompt.contains(QStringLiteral("number of points"))) return "300";
  if (prompt.contains(QStringLiteral("periods"))) return "3";
  if (prompt.contains(QStringLiteral("Peak-to-Peak"))) return "3.5";
  if (prompt.contains(QStringLiteral("value of b"))) return "-4";
  if (prompt.contains(QStringLiteral("number of transitions"))) return "3";
  if (prompt.contains(QStringLiteral("first transition"))) return "40";
  if (prompt.contains(QStringLiteral("transition\nnumber"))) return std::to_string(laterLocation += 50);
  return "";
}

// The box whose label says `text` (a window, or a widget over the view), in
// the view's pixels; empty when none is shown.
QRect BoxShowing(const QString& text, QWidget& view) {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (label == nullptr || !label->isVisible() || label->text() != text) continue;
    QWidget* box = label;
    while (!box->isWindow() && box->parentWidget() != &view) box = box->parentWidget();
    return QRect(view.mapFromGlobal(box->mapToGlobal(QPoint(0, 0))), box->size());
  }
  return {};
}

// Answers every prompt of a command from AnswerFor while it lives, and
// calls atFirst at the first one (the point count) before it is answered.
class PromptAnswerer {
 public:
  PromptAnswerer(std::function<void()> atFirst, std::function<void()> atEach)
      : atFirst_(std::move(atFirst)), atEach_(std::move(atEach)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* box = ActiveBox();
      if (box == nullptr || box == answered_.data()) return;
      answered_ = box;
      if (atFirst_) std::exchange(atFirst_, nullptr)();
      atEach_();
      Type(AnswerFor(BoxText(), laterLocation_).c_str());
      Press(Qt::Key_Return);
    });
    timer_.start(5);
  }

 private:
  std::function<void()> atFirst_;
  std::function<void()> atEach_;
  QPointer<QWidget> answered_;
  int laterLocation_ = 40;
  QTimer timer_;
};

struct Shape {
  const char* name;
  Qt::Key key;  // in Waveforms
};

TEST(QtStrayPixels, EachShapeLeavesTheScreenAsDrawnAfresh) {
  const Shape shapes[] = {
      {"Sine", Qt::Key_S},        {"Square", Qt::Key_Q},      {"Saw", Qt::Key_W}, {"Triangle", Qt::Key_T},
      {"Exponential", Qt::Key_E}, {"Damped Sine", Qt::Key_D}, {"Pulse", Qt::Key_P},
  };
  QtScreen screen(kWidth, kHeight);
  PosixOs os;
  Session session(screen.toolkit, screen.canvas, os);
  FreshScreen fresh(screen.toolkit);
  StartUp(session);
  // The first trace, whose extremes' texts are the widest.
  std::vector<float> points(500);
  for (int i = 0; i < 500; ++i) points[static_cast<std::size_t>(i)] = i % 50 < 25 ? -7.9f : 7.9f;
  InstallWaveform(session, points, 15.8f);
  session.view.DrawPoints(0, 500);
  ASSERT_EQ(Differences(screen.canvas, fresh.Of(session)), "");

  const ScreenLayout layout = ComputeLayout(kWidth, kHeight);
  const QRect plot(layout.PlotLeft(), layout.PlotTop(), layout.PlotWidth(), layout.PlotHeight());
  for (const Shape& shape : shapes) {
    MenuChoice choice = 0;
    {
      Watchdog watchdog;
      UpdateMenuStates(session);
      Later([&screen, &shape] { MenuKeys(screen, Qt::Key_W, shape.key); });
      choice = screen.toolkit.RunMenuBar(session.shell.menuBar);
    }
    std::string blanked = "no prompt";
    QRect meter;
    {
      Watchdog watchdog;
      PromptAnswerer answerer([&] { blanked = Differences(screen.canvas, fresh.Of(session)); },
                              [&] {
                                const QRect box = BoxShowing(QStringLiteral("Processing Pulse Data Points..."),
                                                             screen.window.View());
                                if (!box.isEmpty()) meter = box;
                              });
      DispatchCommand(session, ChoiceMenu(choice), ChoiceItem(choice));
    }
    EXPECT_EQ(blanked, "") << shape.name << ": the blanked plot at the first prompt";
    ASSERT_EQ(session.waveform.pointCount(), 300) << shape.name;
    EXPECT_TRUE(session.window.traceDrawn) << shape.name;
    EXPECT_EQ(Differences(screen.canvas, fresh.Of(session)), "") << shape.name << ": the new trace";
    if (std::string(shape.name) == "Pulse") {
      ASSERT_FALSE(meter.isEmpty()) << "the meter stays up while the later locations are asked";
      EXPECT_TRUE(plot.contains(meter)) << "the meter stands inside the plot, clear of the status texts; it is at "
                                        << meter.x() << ", " << meter.y() << ", " << meter.width() << " wide";
    }
  }
}

}  // namespace
