#pragma once

#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "app/command_loop.h"
#include "app/session.h"
#include "display/plot.h"
#include "app/session_view.h"
#include "display/view_window.h"
#include "platform/os.h"
#include "support/test_session.h"
#include "tests/qt/qt_screen.h"

// The real window with a 1000-point waveform drawn, for the mouse's tests.
// 640 x 480: the plot spans columns 79 .. 609; with 1000 points in the full
// view, column 132 shows point 100 and column 344 point 500.
struct MousePlot {
  MousePlot() : session(screen.toolkit, screen.canvas, os), control(session) {
    screen.window.SetControl(&control);
    StartUp(session);
    std::vector<float> points(1000);
    for (int i = 0; i < 1000; ++i) points[static_cast<size_t>(i)] = static_cast<float>(i % 100) / 100.0f - 0.5f;
    InstallWaveform(session, points, 0.99f);
    session.waveform.sampleRate = 1e6f;
    session.view.DrawPoints(0, 1000);
  }

  // Plays the user while the menu bar waits, then closes the window.
  void WhileMenuWaits(const std::function<void()>& user) {
    Watchdog watchdog;
    Later([this, user] {
      user();
      screen.window.close();
    });
    screen.toolkit.RunMenuBar(session.shell.menuBar);
  }

  PlotWindow Window() const { return {session.window.first, session.window.end}; }
  PlotView& View() { return screen.window.View(); }

  QtScreen screen;
  PosixOs os;
  Session session;
  SessionView control;
};

inline void Wheel(QWidget* widget, QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &event);
}

inline void Drag(QWidget* widget, Qt::MouseButton button, QPoint from, QPoint to) {
  QTest::mousePress(widget, button, Qt::NoModifier, from);
  QTest::mouseMove(widget, QPoint((from.x() + to.x()) / 2, to.y()));
  QTest::mouseMove(widget, to);
  QTest::mouseRelease(widget, button, Qt::NoModifier, to);
}
