#pragma once

// Playing the real window from the keyboard: steps played in turn as their
// conditions come true, and menu picks by their keys.
#include <QApplication>
#include <QTimer>
#include <deque>
#include <functional>

#include "tests/qt/qt_screen.h"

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

// Types the text into the open prompt and accepts it.
inline std::function<void()> AnswerPrompt(const char* typed) {
  return [typed] {
    Type(typed);
    Press(Qt::Key_Return);
  };
}
