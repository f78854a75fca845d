#include "app/undo_commands.h"

#include "app/session.h"
#include "display/plot.h"

namespace {

// Draws the record just restored; the old trace is already off the screen.
void DrawRestored(Session& session) {
  Waveform& waveform = session.waveform;
  if (waveform.pointCount() == 0) {
    session.plot.scaleLabel = "volt/div";  // as an emptied waveform shows it
    DrawStatusPanel(session);
    return;
  }
  DrawWaveform(session, waveform.x1, waveform.x2);
}

}  // namespace

void UndoEdit(Session& session) {
  StepBack(session.shell.history, session.waveform);
  DrawRestored(session);
}

void RedoEdit(Session& session) {
  StepForward(session.shell.history, session.waveform);
  DrawRestored(session);
}
