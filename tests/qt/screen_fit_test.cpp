// The editor's window on small and scaled screens: the test runs itself
// again on an off-screen platform with a screen of the given size and
// scale, where the window is set up as the program sets it up.
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "app/link_rows.h"
#include "app/command_loop.h"
#include "app/session.h"
#include "display/layout.h"
#include "app/session_view.h"
#include "core/text_catalogue.h"
#include "display/view_scale.h"
#include "link/link_form.h"
#include "platform/os.h"
#include "support/temp_dir.h"
#include "support/test_session.h"
#include "tests/qt/qt_screen.h"

namespace {

constexpr char kChildSwitch[] = "ZEP_SCREEN_CHILD";

// The real renderer, with the cell of every text it draws kept, in canvas
// pixels.
class BoxedText : public TextRenderer {
 public:
  void Render(Canvas& canvas, int x, int y, int angle, const std::string& text, int pen, int back) override {
    real.Render(canvas, x, y, angle, text, pen, back);
    const QFontMetrics metrics(real.Font());
    const int width = metrics.horizontalAdvance(QString::fromStdString(text));
    const int height = metrics.ascent() + metrics.descent();
    const CanvasPoint a = TurnTextPixel(x, y, angle, metrics.ascent(), 0, 0);
    const CanvasPoint b = TurnTextPixel(x, y, angle, metrics.ascent(), width - 1, height - 1);
    boxes.push_back({text, QRect(QPoint(std::min(a.x, b.x), std::min(a.y, b.y)), QPoint(std::max(a.x, b.x), std::max(a.y, b.y)))});
  }
  void SetAdvance(int pixels) override { real.SetAdvance(pixels); }

  struct Box {
    std::string text;
    QRect cell;
  };
  QtTextRenderer real;
  std::vector<Box> boxes;
};

QRect GlobalRect(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

int PixelSize(const QWidget* widget) { return QFontInfo(widget->font()).pixelSize(); }

// The window as the program makes it, on whatever screen this process has.
struct ProgramWindow {
  ProgramWindow() : canvas(640, 480, Colour::White), window(canvas), toolkit(window), session(toolkit, canvas, os) {
    canvas.SetTextRenderer(&text);
    window.FollowTextOf(text.real);
    window.PlaceTextBy([](const QSize& plot) { return ScaleFor(ComputeLayout(plot.width(), plot.height())).textAdvance; });
    toolkit.SetResizeHandler([this](int width, int height) {
      FitCanvas(canvas, width, height);
      RedrawScreen(session);
    });
    window.SetControl(&view);
    StartUp(session);
    std::vector<float> sine(1000);
    for (size_t i = 0; i < sine.size(); ++i) sine[i] = static_cast<float>(std::sin(i * 0.0126));
    InstallWaveform(session, sine, 2.0f);
    RedrawScreen(session);
    toolkit.ShowWindow(session.shell.menuBar);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  // Lets the window settle while the menu bar waits (a resize is applied
  // then), and runs `look` before the run ends.
  void WhileTheMenuBarWaits(const std::function<void()>& look) {
    Watchdog watchdog;
    Later([&] {
      QTest::qWait(300);
      look();
      window.close();
    });
    toolkit.RunMenuBar(session.shell.menuBar);
  }
  // The plot's text in widget pixels.
  double PlotTextPixels() { return text.real.Font().pixelSize() / window.View().PixelRatio(); }

  BoxedText text;
  Canvas canvas;
  MainWindow window;
  QtToolkit toolkit;
  PosixOs os;
  Session session;
  SessionView view{session};
};

// Every part of the window inside the screen, none over another, and the
// plot's texts clear of each other and of the plot, in letters no smaller
// than 6 pixels a character.
TEST(ScreenChild, TheWindowFitsTheScreenAndItsTextIsOneSize) {
  if (std::getenv(kChildSwitch) == nullptr) GTEST_SKIP() << "run by SmallScreens on a screen of its own";
  ProgramWindow program;
  MainWindow& window = program.window;
  program.WhileTheMenuBarWaits([&] {
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << "window " << window.frameGeometry().width() << "x"
                                                         << window.frameGeometry().height();
    const std::vector<std::pair<const char*, QWidget*>> parts = {
        {"menu bar", window.menuBar()}, {"plot", &window.View()},           {"time axis", &window.Strip()},
        {"scroll bar", &window.ScrollBar()}, {"status lines", window.statusBar()}};
    for (size_t i = 0; i < parts.size(); ++i) {
      const QRect rect = GlobalRect(parts[i].second);
      EXPECT_TRUE(parts[i].second->isVisible() && !rect.isEmpty()) << parts[i].first;
      EXPECT_TRUE(screen.contains(rect)) << parts[i].first << " leaves the screen";
      for (size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(rect.intersects(GlobalRect(parts[j].second))) << parts[i].first << " over " << parts[j].first;
      }
    }
    EXPECT_GE(window.View().width(), 480);
    EXPECT_GE(window.View().height(), 360);

    // The plot's texts as they are drawn now.
    program.text.boxes.clear();
    RedrawScreen(program.session);
    const ScreenLayout layout = ComputeLayout(program.canvas.ScreenWidth(), program.canvas.ScreenHeight());
    const QRect plot(QPoint(layout.PlotLeft(), layout.PlotTop() - 1), QPoint(layout.PlotRight(), layout.PlotBottom()));
    const QRect canvas(0, 0, layout.screenWidth, layout.screenHeight);
    const auto& boxes = program.text.boxes;
    ASSERT_GE(boxes.size(), 10u);
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_TRUE(canvas.contains(boxes[i].cell)) << boxes[i].text;
      EXPECT_FALSE(boxes[i].cell.intersects(plot)) << boxes[i].text << " on the plot";
      for (size_t j = 0; j < i; ++j) {
        // A text drawn again at its place (a blanked one overwritten) is the same cell.
        if (boxes[j].cell.topLeft() == boxes[i].cell.topLeft()) continue;
        EXPECT_FALSE(boxes[i].cell.intersects(boxes[j].cell)) << boxes[i].text << " over " << boxes[j].text;
      }
    }
    const QFontMetrics metrics(program.text.real.Font());
    EXPECT_GE(metrics.horizontalAdvance(QLatin1Char('M')) / window.View().PixelRatio(), 6.0);

    // One size of text around the plot.
    const double plotText = program.PlotTextPixels();
    QLabel* statusLine = window.statusBar()->findChild<QLabel*>();
    ASSERT_NE(statusLine, nullptr);
    for (const QWidget* widget : std::initializer_list<const QWidget*>{statusLine, &window.Strip(), window.menuBar()}) {
      EXPECT_NEAR(PixelSize(widget), plotText, 1.0) << widget->metaObject()->className();
    }
  });

  // The boxes and forms opened over the plot.
  const double plotText = program.PlotTextPixels();
  const QRect screen = window.screen()->availableGeometry();
  bool looked = false;
  Later([&] {
    QWidget* box = ActiveBox();
    ASSERT_NE(box, nullptr);
    looked = true;
    EXPECT_TRUE(screen.contains(box->frameGeometry()));
    for (const QLabel* label : box->findChildren<QLabel*>()) EXPECT_NEAR(PixelSize(label), plotText, 1.0);
    Press(Qt::Key_Escape);
  });
  ShowBox(program.toolkit, BoxId::IntegersOnly);
  EXPECT_TRUE(looked);

  looked = false;
  Later([&] {
    QWidget* form = ActiveBox();
    ASSERT_NE(form, nullptr);
    looked = true;
    EXPECT_TRUE(screen.contains(form->frameGeometry()));
    const auto options = form->findChildren<QRadioButton*>();
    ASSERT_FALSE(options.empty());
    const QRect inside = GlobalRect(form);
    for (const QRadioButton* option : options) {
      EXPECT_NEAR(PixelSize(option), plotText, 1.0) << option->text().toStdString();
      EXPECT_TRUE(inside.contains(GlobalRect(option))) << option->text().toStdString() << " leaves the form";
      for (const QRadioButton* other : options) {
        if (other != option) EXPECT_FALSE(GlobalRect(option).intersects(GlobalRect(other))) << option->text().toStdString();
      }
    }
    Press(Qt::Key_C);
  });
  LinkFormRow(program.session);
  EXPECT_TRUE(looked);
}

struct ScreenCase {
  int width;
  int height;
  const char* scale;  // QT_SCALE_FACTOR; empty for none
};

TEST(SmallScreens, TheWindowFitsTheScreenAndItsTextIsOneSize) {
  const ScreenCase cases[] = {{1024, 600, ""}, {1920, 1080, "2"}, {1920, 1080, ""}, {800, 600, ""}};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " scale " << (*c.scale ? c.scale : "1"));
    TempDir dir;
    const std::string config = dir / "screen.json";
    std::ofstream(config) << "{\"screens\": [{\"name\": \"test\", \"x\": 0, \"y\": 0, \"width\": " << c.width
                          << ", \"height\": " << c.height << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChildSwitch, "1");
    environment.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen:configfile=" + config));
    environment.remove("QT_SCALE_FACTOR");
    if (*c.scale) environment.insert("QT_SCALE_FACTOR", c.scale);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=ScreenChild.*")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output;
    EXPECT_NE(output.find("[       OK ] ScreenChild."), std::string::npos) << output;
  }
}

}  // namespace
