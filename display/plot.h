#pragma once

struct Session;
class Graphics;

// The frame and the dotted grid of 10 by 8 divisions.
void DrawPlotFrame(Session& session);
// Records the window first .. end-1 in x1 and x2, fits the vertical scale,
// draws the trace and the status panel, and sets traceDrawn.
void DrawWaveform(Session& session, int first, int end);
// Draws the same trace in the background colour with the scale of the last
// DrawWaveform, redraws the status panel and clears traceDrawn.
void EraseWaveform(Session& session, int first, int end);
// Takes the drawn trace off the screen before the points or the window
// change: erases it and redraws the frame; nothing when none is drawn.
void EraseDrawnTrace(Session& session);
// The status texts around the plot, from the waveform and the plot scale.
void DrawStatusPanel(Session& session);
// The background colour, read from the screen left of the plot.
int BackgroundColour(Session& session);
// Draws the plot as the screen shows it (the frame and grid, the trace of
// the window with the scale it was drawn with, the status texts) anew on
// other graphics, such as an image file's.
void DrawShownPlot(const Session& session, Graphics& into);
