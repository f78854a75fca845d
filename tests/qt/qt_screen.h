#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/canvas.h"
#include "platform/qt/main_window.h"
#include "platform/qt/qt_text_renderer.h"
#include "platform/qt/qt_toolkit.h"

// The window with the real toolkit on a 640 x 480 canvas, shown off screen.
struct QtScreen {
  QtScreen() : canvas(640, 480, Colour::White), window(canvas), toolkit(window) {
    canvas.SetTextRenderer(&text);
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
