#include "app/undo_commands.h"

#include "app/session.h"

namespace {

// Draws the record just restored; the old trace is already off the screen.
void DrawRestored(Session& session) {
  if (session.waveform.pointCount() == 0) {
    session.plot.scaleLabel = "volt/div";  // as an emptied waveform shows it
    session.view.DrawStatus();
    return;
  }
  session.view.DrawPoints(session.window.first, session.window.end);
}

}  // namespace

void UndoEdit(Session& session) {
  StepBack(session.shell.history, session.waveform, session.window);
  DrawRestored(session);
}

void RedoEdit(Session& session) {
  StepForward(session.shell.history, session.waveform, session.window);
  DrawRestored(session);
}
