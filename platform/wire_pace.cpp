#include "platform/wire_pace.h"

#include <algorithm>

namespace {

constexpr long long kBitsPerByte = 11;

}  // namespace

void WirePace::SetBaud(int baud) {
  byteTime_ = baud > 0 ? std::chrono::nanoseconds(kBitsPerByte * 1'000'000'000LL / baud) : std::chrono::nanoseconds(0);
  Reset();
}

void WirePace::Wrote(long count) {
  if (count <= 0 || byteTime_.count() == 0) return;
  freeAt_ = std::max(freeAt_, std::chrono::steady_clock::now()) + count * byteTime_;
}

long WirePace::Unsent() const {
  const auto ahead = freeAt_ - std::chrono::steady_clock::now();
  return ahead.count() > 0 && byteTime_.count() > 0 ? static_cast<long>(ahead / byteTime_) + 1 : 0;
}
