#pragma once

#include "display/draw_mode.h"

struct Session;

// The rows of the Zoom menu, of Analyze / Measurements and of Edit / Draw,
// and the draw mode's mouse: each hands the display the parts of the session
// it works on.

void ZoomWindow(Session& session);
void ZoomIn(Session& session);
void ZoomOut(Session& session);
void PanRight(Session& session);
void PanLeft(Session& session);
void FullView(Session& session);
void ZoomToSelection(Session& session);

void ToggleMeasurements(Session& session);

// What the draw mode works on in the session.
DrawTarget DrawTargetOf(Session& session);
void EnterDrawMode(Session& session);
void LeaveDrawMode(Session& session);
bool StartStroke(Session& session, int x, int y);
void ContinueStroke(Session& session, int x, int y);
// True when the drag changed the waveform.
bool EndStroke(Session& session);
