#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "core/text_catalogue.h"
#include "display/view_scale.h"
#include "platform/canvas.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_text_renderer.h"
#include "platform/qt/qt_toolkit.h"

// The window with the real toolkit on a canvas of 640 x 480 (or the size
// given, with the texts and lines of that size), shown off screen.
struct QtScreen {
  explicit QtScreen(int width = 640, int height = 480)
      : canvas(width, height, Colour::White), window(canvas), toolkit(window) {
    canvas.SetTextRenderer(&text);
    FitCanvas(canvas, width, height);
    window.FitToPlot();
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  Canvas canvas;
  QtTextRenderer text;
  MainWindow window;
  QtToolkit toolkit;
};

// Plays the user once the next blocking call runs its event loop.
inline void Later(std::function<void()> user) { QTimer::singleShot(0, std::move(user)); }

// The box the user now answers: the open popup or modal dialog.
inline QWidget* ActiveBox() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::activeModalWidget();
}

// Presses a key in the active box, at its focused widget.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* box = ActiveBox();
  ASSERT_NE(box, nullptr) << "no box is open";
  QApplication::setActiveWindow(box);
  QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
  QTest::keyClick(target, key, modifiers);
}

inline void Type(const char* text) {
  QWidget* box = ActiveBox();
  ASSERT_NE(box, nullptr) << "no box is open";
  QTest::keyClicks(box->focusWidget() != nullptr ? box->focusWidget() : box, text);
}

// Ends a blocking call that the test failed to answer, so no test hangs:
// closing a box counts as Esc, closing the window as File / Quit.
class Watchdog {
 public:
  Watchdog() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [] {
      ADD_FAILURE() << "a blocking call was not answered";
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) widget->close();
      }
    });
    timer_.start(3000);
  }

 private:
  QTimer timer_;
};

// Plays steps in turn, each once its condition holds (checked every few
// milliseconds from whatever event loop is running).
class KeyScript {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> play;
  };

  explicit KeyScript(std::deque<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (busy_ || steps_.empty() || !steps_.front().ready()) return;
      Step step = std::move(steps_.front());
      steps_.pop_front();
      busy_ = true;
      step.play();
      busy_ = false;
    });
    timer_.start(5);
  }
  bool Done() const { return steps_.empty(); }

 private:
  std::deque<Step> steps_;
  QTimer timer_;
  bool busy_ = false;
};

inline void MenuKeys(QtScreen& screen, Qt::Key bar, Qt::Key item) {
  QApplication::setActiveWindow(&screen.window);
  QTest::keyClick(&screen.window, bar, Qt::AltModifier);
  if (QWidget* menu = QApplication::activePopupWidget()) QTest::keyClick(menu, item);
}

// While it lives, answers the unsaved-changes box with Discard whenever it
// is shown, so a test's loop ends at Quit whatever it left unsaved.
class DiscardWhenAsked {
 public:
  DiscardWhenAsked() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
      QWidget* box = ActiveBox();
      if (box != nullptr && box->windowTitle() == QString::fromUtf8(CatalogueBox(BoxId::UnsavedChanges).title)) Press(Qt::Key_D);
    });
    timer_.start(5);
  }

 private:
  QTimer timer_;
};
