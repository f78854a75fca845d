#pragma once

#include "model/waveform_view.h"

struct PlotScreen;
struct Session;

// The editor's plot as the commands see it: draws the session's waveform
// with the session's plot scale and window on the session's graphics; the
// scale's window is held while the draw mode is on.
class PlotDrawer : public WaveformView {
 public:
  explicit PlotDrawer(Session& session) : session_(session) {}
  void DrawFrame() override;
  void DrawPoints(int first, int end) override;
  void DrawShown() override;
  void ErasePoints(int first, int end) override;
  void EraseTrace() override;
  void DrawStatus() override;
  void ShowEmpty() override;

 private:
  PlotScreen Screen();

  Session& session_;
};
