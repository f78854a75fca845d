#include "model/edits.h"

#include "app/session.h"

void RecomputeMinMax(Session&) {}
void ScaleToAmplitude(Session&) {}
bool PromptAmplitude(Session&) { return false; }
void SetSegmentDc(Session&) {}
void MirrorWaveform(Session&) {}

void ClearWaveform(Session& session) {
  Waveform& waveform = session.waveform;
  waveform.pointCount = 0;
  waveform.x1 = 0;
  waveform.x2 = 0;
  waveform.minVolts = 0.0f;
  waveform.maxVolts = 0.0f;
  waveform.amplitudeVpp = 0.0f;
  waveform.offsetVolts = 0.0f;
  waveform.fileName = "new.wav     ";
  session.plot.scaleLabel = "volt/div";
}
