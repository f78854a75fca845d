#include "cli/interrupts.h"

#include <signal.h>

namespace {

// A signal handler can only leave word in flags of this kind: the first
// signal, and how many came.
volatile sig_atomic_t noted = 0;
volatile sig_atomic_t count = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM};
// What the signals did before they were caught, put back on release.
struct sigaction before[2];
bool caught = false;

// The first signal asks the work to stop the proper way, a second one to
// give that up and keep what is left for later; a third ends the program
// at once, as the user insists.
void Note(int number) {
  if (count >= 2) {
    ::signal(number, SIG_DFL);
    raise(number);
    return;
  }
  if (noted == 0) noted = number;
  count = count + 1;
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

void ForgetInterrupts() {
  noted = 0;
  count = 0;
}

int InterruptSignal() { return noted; }

int InterruptCount() { return count; }

int InterruptExitCode() { return noted == SIGINT ? 130 : 1; }
