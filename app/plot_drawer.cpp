#include "app/plot_drawer.h"

#include "display/plot.h"

void PlotDrawer::DrawFrame() { DrawPlotFrame(session_); }
void PlotDrawer::DrawPoints(int first, int end) { DrawWaveform(session_, first, end); }
void PlotDrawer::ErasePoints(int first, int end) { EraseWaveform(session_, first, end); }
void PlotDrawer::EraseTrace() { EraseDrawnTrace(session_); }
void PlotDrawer::DrawStatus() { DrawStatusPanel(session_); }
