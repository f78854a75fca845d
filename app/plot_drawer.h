#pragma once

#include "model/waveform_view.h"

struct Session;

// The editor's plot as the commands see it: draws the session's waveform
// with the session's plot scale on the session's graphics.
class PlotDrawer : public WaveformView {
 public:
  explicit PlotDrawer(Session& session) : session_(session) {}
  void DrawFrame() override;
  void DrawPoints(int first, int end) override;
  void ErasePoints(int first, int end) override;
  void EraseTrace() override;
  void DrawStatus() override;
  void ShowEmpty() override;

 private:
  Session& session_;
};
