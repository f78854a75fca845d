#pragma once

// SIGINT and SIGTERM while slow work that can be cancelled runs (a download
// that must not leave the generator in the middle of a block): instead of
// ending the program at once, the signal is noted and the work, which asks
// InterruptSignal() between its steps, stops the proper way.

// From now on SIGINT and SIGTERM are noted, not fatal: the first asks the
// work to stop the proper way, the second to give that up (what it still
// owes is kept for later); a third ends the program at once.
void CatchInterrupts();
// They end the program again; a signal already noted stays noted.
void ReleaseInterrupts();
// Forgets the signals noted, for a program that goes on after the work they
// stopped (an embedding of the engine).
void ForgetInterrupts();
// The signal noted, 0 while none came.
int InterruptSignal();
// How many signals came (while caught).
int InterruptCount();
// The program's exit code after the signal noted: 130 after SIGINT (as a
// shell reports it), 1 after SIGTERM or when none came (a failure).
int InterruptExitCode();
