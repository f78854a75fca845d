#include "core/kept_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

// Threads kept from one piece of work to the next.

namespace {

TEST(KeptThreads, EachShareRunsOnceOnAThreadOfItsOwnRunAfterRun) {
  KeptThreads kept;
  for (const int helpers : {3, 1, 5, 0, 3}) {
    std::mutex mutex;
    std::vector<int> calls(static_cast<std::size_t>(helpers) + 1);
    std::set<std::thread::id> ids;
    kept.Run(helpers, [&](int share) {
      std::lock_guard lock(mutex);
      ++calls[static_cast<std::size_t>(share)];
      ids.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(calls, std::vector<int>(calls.size(), 1)) << helpers << " helpers";
    EXPECT_EQ(ids.size(), calls.size()) << helpers << " helpers";
    EXPECT_TRUE(ids.contains(std::this_thread::get_id())) << "share 0 runs on the caller";
  }
}

// Two callers at once: each one's work is done whole, whoever does it, and
// neither waits for ever.
TEST(KeptThreads, CallersAtOnceEachHaveTheirWorkDone) {
  KeptThreads kept;
  const auto caller = [&kept](int* failures) {
    for (int run = 0; run < 200; ++run) {
      std::atomic<int> next = 0, sum = 0;
      kept.Run(3, [&](int) {
        for (int k; (k = next.fetch_add(1)) < 100;) sum += k;
      });
      if (sum != 4950) ++*failures;
    }
  };
  int failuresA = 0, failuresB = 0;
  {
    std::jthread a(caller, &failuresA), b(caller, &failuresB);
  }
  EXPECT_EQ(failuresA, 0);
  EXPECT_EQ(failuresB, 0);
}

}  // namespace
