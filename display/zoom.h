#pragma once

struct Session;

// The Zoom menu: the visible window of the waveform.
void ZoomWindow(Session& session);
void ZoomIn(Session& session);
void ZoomOut(Session& session);
void PanRight(Session& session);
void PanLeft(Session& session);
void FullView(Session& session);
