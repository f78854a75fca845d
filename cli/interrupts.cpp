#include "cli/interrupts.h"

#include <signal.h>

namespace {

// A signal handler can only leave word in a flag of this kind.
volatile sig_atomic_t noted = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM};
// What the signals did before they were caught, put back on release.
struct sigaction before[2];
bool caught = false;

// The first signal is noted; a second one, while the work is still being
// ended the proper way, ends the program at once, as the user insists.
void Note(int number) {
  if (noted != 0) {
    ::signal(number, SIG_DFL);
    raise(number);
    return;
  }
  noted = number;
}

}  // namespace

void CatchInterrupts() {
  if (caught) return;
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) {
    sigaction(kSignals[i], nullptr, &before[i]);
    // A signal the program was started to ignore stays ignored.
    if (before[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &action, nullptr);
  }
  caught = true;
}

void ReleaseInterrupts() {
  if (!caught) return;
  for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &before[i], nullptr);
  caught = false;
}

int InterruptSignal() { return noted; }

int InterruptExitCode() { return noted == SIGINT ? 130 : 1; }
