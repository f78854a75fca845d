#include "model/progress_meter.h"

#include "platform/toolkit.h"

ProgressMeter::ProgressMeter(Toolkit& toolkit, int x, int y, const std::string& title,
                             const std::string& scale)
    : toolkit_(toolkit), handle_(toolkit.OpenProgressMeter(x, y, title, scale)) {}

ProgressMeter::~ProgressMeter() { Close(); }

void ProgressMeter::Show(int step, int total) {
  const int percent = MulDivRound(step, 100, total);
  if (percent == last_) return;
  toolkit_.UpdateProgressMeter(handle_, percent);
  last_ = percent;
}

void ProgressMeter::Close() {
  if (!open_) return;
  toolkit_.CloseProgressMeter(handle_);
  open_ = false;
}
