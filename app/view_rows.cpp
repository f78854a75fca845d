#include "app/view_rows.h"

#include "app/session.h"
#include "display/layout.h"
#include "display/measurement_panel.h"
#include "display/zoom.h"
#include "platform/toolkit.h"

namespace {

void Step(Session& session, ZoomStep step) {
  ShowZoomStep(step, session.waveform.pointCount(), session.window, session.view);
}

}  // namespace

void ZoomWindow(Session& session) {
  AskZoomWindow(session.toolkit, session.waveform.pointCount(), session.window, session.marks.selection, session.view);
}

void ZoomIn(Session& session) { Step(session, ZoomStep::In); }
void ZoomOut(Session& session) { Step(session, ZoomStep::Out); }
void PanRight(Session& session) { Step(session, ZoomStep::Right); }
void PanLeft(Session& session) { Step(session, ZoomStep::Left); }
void FullView(Session& session) { Step(session, ZoomStep::Full); }

void ZoomToSelection(Session& session) {
  ShowSelection(session.marks.selection, session.waveform.pointCount(), session.view);
}

void ToggleMeasurements(Session& session) { ToggleMeasurements(session.measurements); }

DrawTarget DrawTargetOf(Session& session) {
  return {session.drawing, session.waveform, session.shell.history, session.plot, session.window,
          LayoutOf(session.graphics), session.view};
}

void EnterDrawMode(Session& session) { EnterDrawMode(DrawTargetOf(session)); }
void LeaveDrawMode(Session& session) { LeaveDrawMode(DrawTargetOf(session)); }
bool StartStroke(Session& session, int x, int y) { return StartStroke(DrawTargetOf(session), x, y); }
void ContinueStroke(Session& session, int x, int y) { ContinueStroke(DrawTargetOf(session), x, y); }
bool EndStroke(Session& session) { return EndStroke(session.drawing, session.shell.history, session.waveform); }
