#pragma once

#include "display/plot_scale.h"
#include "model/plot_window.h"

class Graphics;
class MessageBoxes;
struct Waveform;

// The plot on the screen: the graphics it is drawn on, the vertical scale
// of the trace last drawn and the window the plot shows.
struct PlotScreen {
  Graphics& graphics;
  PlotScale& scale;
  ViewWindow& window;
};

// How a trace gets its vertical scale: fitted to its extremes, or (while the
// mouse draws the points) held at the window the scale has as long as the
// trace lies inside it, so a pixel stands for the same volts in every stroke.
enum class ScaleRule { Fit, Hold };

// The frame and the dotted grid of 10 by 8 divisions.
void DrawPlotFrame(Graphics& graphics);
// Records the window first .. end-1, takes the vertical scale by the rule,
// draws the trace and the status panel, and marks the trace drawn. A span no
// scale covers is told in a box (BoxId::ScreenDivInvalid) and the trace drawn
// as computed.
void DrawWaveform(PlotScreen screen, MessageBoxes& boxes, const Waveform& waveform, int first, int end,
                  ScaleRule rule);
// Draws the same trace in the background colour with the scale of the last
// DrawWaveform, redraws the status panel and marks no trace drawn.
void EraseWaveform(PlotScreen screen, const Waveform& waveform, int first, int end);
// Takes the drawn trace off the screen before the points or the window
// change: erases it and redraws the frame; nothing when none is drawn.
void EraseDrawnTrace(PlotScreen screen, const Waveform& waveform);
// The status texts around the plot, from the waveform, the plot scale and
// the window shown.
void DrawStatusPanel(Graphics& graphics, const Waveform& waveform, const PlotScale& scale, PlotWindow window);
// The background colour, read from the screen left of the plot.
int BackgroundColour(const Graphics& graphics);
// Draws the plot as the screen shows it (the frame and grid, the trace of
// the window with the scale it was drawn with, the status texts) anew on
// other graphics, such as an image file's.
void DrawShownPlot(Graphics& into, const Waveform& waveform, const PlotScale& scale, const ViewWindow& window);
