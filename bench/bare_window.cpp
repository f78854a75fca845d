// The least a Qt program with an application window does: the yardstick
// the editor's start is measured against (window_start). Its window has
// what every such window has, a menu bar and a status line of text, around
// a white area, the size the editor opens at; it says "first paint" on
// stderr when it has painted the area, and waits to be ended.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <cstdio>

namespace {

class WhiteArea : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    if (painted_) return;
    painted_ = true;
    std::fputs("first paint\n", stderr);
    std::fflush(stderr);
  }

 private:
  bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("ZEP"));
  window.setCentralWidget(new WhiteArea);
  window.menuBar()->setNativeMenuBar(false);
  window.menuBar()->addMenu(QStringLiteral("&File"));
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  // Four fifths of the screen each way, centred, as the editor opens.
  const QRect screen = window.screen()->availableGeometry();
  QRect frame(QPoint(0, 0), screen.size() * 0.8);
  frame.moveCenter(screen.center());
  window.setGeometry(frame);
  window.show();
  return QApplication::exec();
}
