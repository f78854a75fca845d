#pragma once

#include "platform/text_ids.h"

class Toolkit;

// A progress meter over a loop of steps. The bar is updated only when the
// percentage of the current step, rounded half up, differs from the last one
// passed on (which starts at 1), so a long loop redraws it about 100 times.
class ProgressMeter {
 public:
  // The meter of that name, with its catalogue texts.
  ProgressMeter(Toolkit& toolkit, MeterId id, int x = -1, int y = -1);
  // Closes the meter if Close was not called.
  ~ProgressMeter();
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

  // Step `step` of `total` steps.
  void Show(int step, int total) {
    // Steps known to give the last percentage need no arithmetic.
    if (total == total_ && step >= sameFrom_ && step < sameBelow_) return;
    ShowPercentOf(step, total);
  }
  // Steps first .. end-1 of total, in turn: those known to give the last
  // percentage are passed over at once.
  void ShowSteps(int first, int end, int total) {
    for (int step = first; step < end;) step = ShowRun(step, total);
  }
  // Step `step` of `total`, and the step after the run of steps from it
  // that give the same percentage (at least step + 1): a loop may do those
  // steps without showing each, as showing them would change nothing.
  int ShowRun(int step, int total) {
    Show(step, total);
    return total == total_ && step >= sameFrom_ && step < sameBelow_ ? sameBelow_ : step + 1;
  }
  void Close();

 private:
  void ShowPercentOf(int step, int total);

  Toolkit& toolkit_;
  int handle_;
  bool open_ = true;
  int last_ = 1;
  // The steps sameFrom_ .. sameBelow_-1 of total_ steps round to last_.
  int total_ = 0;
  int sameFrom_ = 0;
  int sameBelow_ = 0;
};
