#include "model/progress_meter.h"

#include <cstdint>

#include "core/text_catalogue.h"
#include "platform/toolkit.h"

namespace {

// Division rounding toward plus infinity, for a positive divisor.
std::int64_t CeilDiv(std::int64_t numerator, std::int64_t divisor) {
  const std::int64_t quotient = numerator / divisor;
  return quotient * divisor < numerator ? quotient + 1 : quotient;
}

}  // namespace

ProgressMeter::ProgressMeter(Toolkit& toolkit, MeterId id, int x, int y)
    : toolkit_(toolkit), handle_(OpenMeter(toolkit, id, x, y)) {}

ProgressMeter::~ProgressMeter() { Close(); }

void ProgressMeter::ShowPercentOf(int step, int total) {
  const int percent = MulDivRound(step, 100, total);
  if (percent != last_) {
    toolkit_.UpdateProgressMeter(handle_, percent);
    last_ = percent;
  }
  // Far below the totals where step * 100 leaves 32 bits.
  if (total <= 0 || total > (1 << 20)) return;
  // step * 100 / total rounds half up to q exactly for the steps from
  // ceil(total * (2q - 1) / 200) up to, not including, ceil(total * (2q + 1) / 200).
  total_ = total;
  sameFrom_ = static_cast<int>(CeilDiv(static_cast<std::int64_t>(total) * (2 * percent - 1), 200));
  sameBelow_ = static_cast<int>(CeilDiv(static_cast<std::int64_t>(total) * (2 * percent + 1), 200));
}

void ProgressMeter::Close() {
  if (!open_) return;
  toolkit_.CloseProgressMeter(handle_);
  open_ = false;
}
