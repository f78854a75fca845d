#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <sys/types.h>
#include <thread>
#include <vector>

// Threads kept from one piece of work to the next, for work split in
// shares that are short next to the start of a thread (a formula over the
// largest waveform takes about that long).
class KeptThreads {
 public:
  KeptThreads() = default;
  KeptThreads(const KeptThreads&) = delete;
  KeptThreads& operator=(const KeptThreads&) = delete;
  ~KeptThreads();

  // Calls share(0) on the calling thread and share(1) .. share(helpers) on
  // kept threads (started as needed), and returns once all have returned.
  // Fewer helpers may run, down to none (one caller at a time: another
  // caller meanwhile, or one that cannot get threads, has share(0) alone),
  // so the shares must take their work from what is left rather than count
  // on each other.
  void Run(int helpers, const std::function<void(int)>& share);

  // The threads kept for the whole program (a forked child runs the shares
  // alone).
  static KeptThreads& Shared();

 private:
  void Serve(int helper);

  std::mutex running_;  // held by the caller whose shares run
  std::mutex mutex_;    // guards what follows
  std::condition_variable wake_, done_;
  const std::function<void(int)>* share_ = nullptr;
  std::uint64_t generation_ = 0;  // one more for each Run
  int wanted_ = 0;                // helpers 1 .. wanted_ take part
  int busy_ = 0;                  // of those, the ones not yet done
  bool stopping_ = false;
  pid_t owner_ = 0;                    // the process the threads run in
  std::vector<std::jthread> threads_;  // last: joined before the rest goes
};
