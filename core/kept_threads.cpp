#include "core/kept_threads.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

KeptThreads::~KeptThreads() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
}

KeptThreads& KeptThreads::Shared() {
  // Never destroyed: at the program's end its threads go with it, and a
  // forked child that ends does not wait for threads it does not have.
  static KeptThreads& threads = *new KeptThreads;
  return threads;
}

void KeptThreads::Run(int helpers, const std::function<void(int)>& share) {
  std::unique_lock running(running_, std::try_to_lock);
  std::unique_lock lock(mutex_);
  if (threads_.empty()) owner_ = getpid();
  if (!running || owner_ != getpid()) helpers = 0;  // a forked child has none of the threads
  while (static_cast<int>(threads_.size()) < helpers) {
    try {
      threads_.emplace_back([this, helper = static_cast<int>(threads_.size()) + 1] { Serve(helper); });
    } catch (const std::system_error&) {
      break;
    }
  }
  helpers = std::min(helpers, static_cast<int>(threads_.size()));
  if (helpers > 0) {
    share_ = &share;
    wanted_ = helpers;
    busy_ = helpers;
    ++generation_;
    lock.unlock();
    wake_.notify_all();
  } else {
    lock.unlock();
  }
  share(0);
  if (helpers > 0) {
    lock.lock();
    done_.wait(lock, [this] { return busy_ == 0; });
  }
}

void KeptThreads::Serve(int helper) {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
    if (stopping_) return;
    seen = generation_;
    if (helper > wanted_) continue;
    const std::function<void(int)>& share = *share_;
    lock.unlock();
    share(helper);
    lock.lock();
    if (--busy_ == 0) done_.notify_one();
  }
}
