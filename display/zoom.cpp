#include "display/zoom.h"

#include "app/session.h"

void ZoomWindow(Session&) {}
void ZoomIn(Session&) {}
void ZoomOut(Session&) {}
void PanRight(Session&) {}
void PanLeft(Session&) {}
void FullView(Session&) {}
