// How much later than a bare Qt window the editor's window is up: each
// program is started in turn, round after round (so a machine whose speed
// drifts weighs on both alike), on the X display of $DISPLAY, and timed
// from its start until
//   - its window is mapped (the display server says so), and
//   - its window is first painted (the program says "first paint" on
//     stderr; the editor does with ZEP_TRACE_STARTUP=1),
// and then ended; its peak resident memory is the system's account of it.
// Targets, on the medians: first paint at most 1.1 times the bare
// window's, mapped at most 1.2 times, peak memory at most 1.15 times.
// Exit code 1 when a figure misses its target.
//
// Usage: window_start [ROUNDS] (default 30), from the build directory's
// bench folder or anywhere: the programs' paths are built in.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs past this are dropped: the first ones fill the disk cache.
constexpr int kWarmUpRounds = 2;
constexpr auto kPatience = std::chrono::seconds(20);

struct Start {
  double paintMs = 0;
  double mappedMs = 0;
  long peakKiB = 0;
};

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Starts `program` with stderr on a pipe, watches the display and the pipe
// until the window is both mapped and painted, then ends the program.
bool Measure(xcb_connection_t* display, const char* program, Start& start) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const Clock::time_point began = Clock::now();
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    dup2(pipeEnds[1], STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(pipeEnds[0]);
    setenv("ZEP_TRACE_STARTUP", "1", 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  bool mapped = false, painted = false;
  std::string said;
  pollfd watched[2] = {{xcb_get_file_descriptor(display), POLLIN, 0}, {pipeEnds[0], POLLIN, 0}};
  while (!(mapped && painted) && Clock::now() - began < kPatience) {
    if (poll(watched, 2, 100) < 0) break;
    while (xcb_generic_event_t* event = xcb_poll_for_event(display)) {
      if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && !mapped) {
        mapped = true;
        start.mappedMs = Since(began);
      }
      std::free(event);
    }
    if (watched[1].revents & (POLLIN | POLLHUP)) {
      char buffer[512];
      const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
      if (got <= 0) break;
      said.append(buffer, static_cast<size_t>(got));
      if (!painted && said.find("first paint") != std::string::npos) {
        painted = true;
        start.paintMs = Since(began);
      }
    }
  }
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  close(pipeEnds[0]);
  start.peakKiB = usage.ru_maxrss;
  if (!(mapped && painted)) std::fprintf(stderr, "%s: no window within %lld s\n", program, static_cast<long long>(kPatience.count()));
  return mapped && painted;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Figures {
  std::vector<double> paint, mapped, peak;
};

void Print(const char* name, const std::vector<double>& values, const char* unit) {
  std::printf("  %-8s median %8.2f %s  (min %.2f, max %.2f)\n", name, Median(values), unit,
              *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 30;
  if (rounds < 1) {
    std::fputs("usage: window_start [ROUNDS]\n", stderr);
    return 2;
  }
  int screenNumber = 0;
  xcb_connection_t* display = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(display)) {
    std::fputs("window_start: cannot open the X display ($DISPLAY)\n", stderr);
    return 2;
  }
  // Every window mapped on the screen is told to us.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(display)).data;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(display, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(display);

  const char* programs[2] = {BARE_WINDOW_PROGRAM, ZEP_PROGRAM};
  const char* names[2] = {"bare", "zep"};
  Figures figures[2];
  for (int round = 0; round < kWarmUpRounds + rounds; ++round) {
    for (int turn = 0; turn < 2; ++turn) {
      // Which goes first alternates too.
      const int which = (round + turn) % 2;
      // A run that shows no window (a machine too busy, a lost event) is
      // tried once more.
      Start start;
      if (!Measure(display, programs[which], start) && !Measure(display, programs[which], start)) return 2;
      if (round < kWarmUpRounds) continue;
      figures[which].paint.push_back(start.paintMs);
      figures[which].mapped.push_back(start.mappedMs);
      figures[which].peak.push_back(static_cast<double>(start.peakKiB) / 1024.0);
    }
  }
  xcb_disconnect(display);

  for (int which = 0; which < 2; ++which) {
    std::printf("%s (%s), %d runs\n", names[which], programs[which], rounds);
    Print("paint", figures[which].paint, "ms");
    Print("mapped", figures[which].mapped, "ms");
    Print("peak", figures[which].peak, "MiB");
  }
  struct Target {
    const char* name;
    std::vector<double> Figures::*values;
    double most;
  };
  const Target targets[] = {
      {"first paint", &Figures::paint, 1.1}, {"mapped", &Figures::mapped, 1.2}, {"peak memory", &Figures::peak, 1.15}};
  bool missed = false;
  std::puts("zep / bare, on the medians");
  for (const Target& target : targets) {
    const double ratio = Median(figures[1].*target.values) / Median(figures[0].*target.values);
    const bool ok = ratio <= target.most;
    missed = missed || !ok;
    std::printf("  %-12s %.3f  (target at most %.2f)  %s\n", target.name, ratio, target.most, ok ? "ok" : "MISSED");
  }
  return missed ? 1 : 0;
}
