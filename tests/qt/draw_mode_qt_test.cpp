// Esc in the main window after commands chosen from the keyboard, and the
// draw mode's signs, on the real window driven by keys.
#include <QMenuBar>

#include "app/command_loop.h"
#include "app/menu_table.h"
#include "tests/qt/mouse_plot.h"

namespace {

constexpr char kDrawText[] = "Draw: drag over the plot to set points. Esc leaves.";

// The program on the real window with a waveform of 1000 points drawn; a
// waveform never saved is discarded when the window closes at the end.
struct DrawingWindow : MousePlot {
  std::deque<KeyScript::Step> Closing() {
    return {{[] { return ActiveBox() == nullptr; }, [this] { screen.window.close(); }}};
  }
  DiscardWhenAsked discarding;
};

// A key as the keyboard delivers it: to the widget that has the focus, else
// to the window.
void KeyAtFocus(QWidget& window, Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target != nullptr ? target : &window, key);
}

bool Idle(const Session& session) { return ActiveBox() == nullptr && session.window.traceDrawn; }

TEST(QtEscape, LeavesTheDrawModeChosenWithAltEW) {
  DrawingWindow w;
  Session& session = w.session;
  bool drawingBefore = false;
  bool crossBefore = false;
  QString statusBefore;
  bool drawingAfter = true;
  bool crossAfter = true;
  QString statusAfter;
  std::deque<KeyScript::Step> steps = {
      {[&] { return Idle(session); }, [&] { MenuKeys(w.screen, Qt::Key_E, Qt::Key_W); }},
      {[&] { return Idle(session) && session.drawing.on; },
       [&] {
         drawingBefore = session.drawing.on;
         crossBefore = w.screen.window.View().cursor().shape() == Qt::CrossCursor;
         statusBefore = w.screen.window.SelectionReadout();
         KeyAtFocus(w.screen.window, Qt::Key_Escape);
         drawingAfter = session.drawing.on;
         w.screen.window.Refresh();
         crossAfter = w.screen.window.View().cursor().shape() == Qt::CrossCursor;
         statusAfter = w.screen.window.SelectionReadout();
       }},
  };
  for (KeyScript::Step& step : w.Closing()) steps.push_back(std::move(step));
  KeyScript script(std::move(steps));
  Watchdog watchdog;
  RunCommandLoop(session, w.screen.toolkit);
  EXPECT_TRUE(script.Done());
  EXPECT_TRUE(drawingBefore);
  EXPECT_TRUE(crossBefore) << "the pointer is a cross while the mode is on";
  EXPECT_EQ(statusBefore.toStdString(), kDrawText);
  EXPECT_FALSE(drawingAfter) << "Esc leaves the draw mode";
  EXPECT_FALSE(crossAfter);
  EXPECT_NE(statusAfter.toStdString(), kDrawText);
}

// After a shape made from the keyboard (Alt+W S and its prompts), Esc
// reaches the plot: it takes the cursors off.
TEST(QtEscape, WorksAfterASineChosenWithAltWS) {
  DrawingWindow w;
  Session& session = w.session;
  const auto answer = [](const char* typed) {
    return [typed] {
      Type(typed);
      Press(Qt::Key_Return);
    };
  };
  const auto boxOpen = [] { return ActiveBox() != nullptr; };
  std::array<int, 2> cursorsAfter{};
  std::deque<KeyScript::Step> steps = {
      {[&] { return Idle(session); }, [&] { MenuKeys(w.screen, Qt::Key_W, Qt::Key_S); }},
      {boxOpen, answer("100")},
      {boxOpen, answer("2")},
      {boxOpen, answer("4")},
      {[&] { return Idle(session) && session.waveform.pointCount() == 100; },
       [&] {
         session.marks.cursors = {10, 20};
         KeyAtFocus(w.screen.window, Qt::Key_Escape);
         cursorsAfter = session.marks.cursors;
       }},
  };
  for (KeyScript::Step& step : w.Closing()) steps.push_back(std::move(step));
  KeyScript script(std::move(steps));
  Watchdog watchdog;
  RunCommandLoop(session, w.screen.toolkit);
  EXPECT_TRUE(script.Done());
  EXPECT_EQ(cursorsAfter, (std::array<int, 2>{-1, -1}));
}

// Any menu command ends the draw mode: a new shape, a zoom, Undo.
TEST(QtDrawMode, AnyMenuCommandEndsIt) {
  struct Command {
    const char* what;
    Qt::Key bar;
    Qt::Key item;
    std::function<void()> answer;  // the command's prompts
  };
  const auto boxOpen = [] { return ActiveBox() != nullptr; };
  const std::vector<Command> commands = {
      {"a new shape (its prompt left with Esc)", Qt::Key_W, Qt::Key_Q, [] { Press(Qt::Key_Escape); }},
      {"Full View", Qt::Key_Z, Qt::Key_F, {}},
      {"Notes", Qt::Key_O, Qt::Key_N, [] { Press(Qt::Key_Return); }},
  };
  for (const Command& c : commands) {
    DrawingWindow w;
    Session& session = w.session;
    bool drawingAfter = true;
    std::deque<KeyScript::Step> steps = {
        {[&] { return Idle(session); }, [&] { MenuKeys(w.screen, Qt::Key_E, Qt::Key_W); }},
        {[&] { return Idle(session) && session.drawing.on; }, [&] { MenuKeys(w.screen, c.bar, c.item); }},
    };
    if (c.answer) steps.push_back({boxOpen, c.answer});
    steps.push_back({[] { return ActiveBox() == nullptr; }, [&] { drawingAfter = session.drawing.on; }});
    for (KeyScript::Step& step : w.Closing()) steps.push_back(std::move(step));
    KeyScript script(std::move(steps));
    Watchdog watchdog;
    RunCommandLoop(session, w.screen.toolkit);
    EXPECT_TRUE(script.Done()) << c.what;
    EXPECT_FALSE(drawingAfter) << c.what;
  }
}

}  // namespace
