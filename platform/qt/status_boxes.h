#pragma once

#include <QFrame>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// A box without input drawn over the plot while the program computes: a
// wait box (its text, and a bar with the percentage beside it once there is
// one) or a
// progress meter (title, bar, and the three scale labels under the middle,
// the left end and the right end of the bar). It paints at once on every
// change, since the program runs no event loop meanwhile.
class StatusBox : public QFrame {
 public:
  static StatusBox* WaitBox(QWidget* view, const std::string& text);
  // A wait box with a Cancel button under its text.
  static StatusBox* CancellableWaitBox(QWidget* view, const std::string& text);
  // scale: "middle:left:right".
  static StatusBox* Meter(QWidget* view, const std::string& title, const std::string& scale);

  // Top-left corner at (x, y) of the view, or centred for (-1, -1); shows it.
  void Present(int x, int y);
  void SetPercent(int percent);
  // The work is being stopped: the text turns to text, the Cancel button
  // is done with, and the bar starts again from 0.
  void Stopping(const std::string& text);
  // Lets the pending input through to this box alone: a click on Cancel,
  // Esc, C or Alt+C cancel; every other key and click anywhere else is
  // dropped, so no menu or command runs in the middle of the work. True
  // once cancelled.
  bool PollCancelled();

 private:
  StatusBox(QWidget* view, const std::string& heading);
  void AddBar(bool showPercent);
  // Paints now and lets pending paint and window events through, but no
  // user input.
  void Flush();

  QVBoxLayout* layout_;
  QLabel* text_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* percent_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool cancelled_ = false;
  int x_ = -1;
  int y_ = -1;
};

// The three labels of a meter scale text "middle:left:right"; missing ones
// are empty.
struct MeterScale {
  std::string middle;
  std::string left;
  std::string right;
};
MeterScale SplitMeterScale(const std::string& scale);
