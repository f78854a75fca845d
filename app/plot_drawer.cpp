#include "app/plot_drawer.h"

#include "app/session.h"
#include "display/plot.h"
#include "platform/graphics.h"
#include "platform/toolkit.h"

PlotScreen PlotDrawer::Screen() { return {session_.graphics, session_.plot, session_.window}; }

void PlotDrawer::DrawFrame() { DrawPlotFrame(session_.graphics); }

void PlotDrawer::DrawPoints(int first, int end) {
  const ScaleRule rule = session_.drawing.on ? ScaleRule::Hold : ScaleRule::Fit;
  DrawWaveform(Screen(), session_.toolkit, session_.waveform, first, end, rule);
}

void PlotDrawer::DrawShown() { DrawPoints(session_.window.first, session_.window.end); }

void PlotDrawer::ErasePoints(int first, int end) { EraseWaveform(Screen(), session_.waveform, first, end); }
void PlotDrawer::EraseTrace() { EraseDrawnTrace(Screen(), session_.waveform); }
void PlotDrawer::DrawStatus() { DrawStatusPanel(session_.graphics, session_.waveform, session_.plot, session_.window); }

void PlotDrawer::ShowEmpty() {
  session_.graphics.HidePointer();
  session_.window.first = 0;
  session_.window.end = 0;
  session_.plot.scaleLabel = "volt/div";
  DrawStatus();
  session_.graphics.ShowPointer();
}
