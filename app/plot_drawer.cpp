#include "app/plot_drawer.h"

#include "app/session.h"
#include "display/plot.h"
#include "platform/graphics.h"

void PlotDrawer::DrawFrame() { DrawPlotFrame(session_); }
void PlotDrawer::DrawPoints(int first, int end) { DrawWaveform(session_, first, end); }
void PlotDrawer::ErasePoints(int first, int end) { EraseWaveform(session_, first, end); }
void PlotDrawer::EraseTrace() { EraseDrawnTrace(session_); }
void PlotDrawer::DrawStatus() { DrawStatusPanel(session_); }

void PlotDrawer::ShowEmpty() {
  session_.graphics.HidePointer();
  session_.plot.scaleLabel = "volt/div";
  DrawStatusPanel(session_);
  session_.graphics.ShowPointer();
}
