#include "app/edit_rows.h"

#include "app/session.h"
#include "display/plot.h"
#include "model/edits.h"
#include "model/point_table.h"
#include "platform/toolkit.h"

void ClearShownWaveform(Session& session) { ClearWaveform(session.waveform, session.view); }

void SetSegmentToDc(Session& session) {
  Waveform& waveform = session.waveform;
  SetSegmentDc(waveform, session.toolkit, session.marks.selection);
  DrawWaveform(session, waveform.x1, waveform.x2);
}

void MirrorShownWaveform(Session& session) {
  Waveform& waveform = session.waveform;
  MirrorWaveform(waveform);
  DrawWaveform(session, waveform.x1, waveform.x2);
}

void SetAmplitude(Session& session) {
  Waveform& waveform = session.waveform;
  if (waveform.isDc()) {
    session.toolkit.ShowMessageBox(-1, -1, "Error:", "You cannot set Vpp for\na DC waveform");
  } else if (PromptAmplitude(waveform, session.toolkit)) {
    ScaleToAmplitude(waveform, session.toolkit);
  }
  DrawWaveform(session, waveform.x1, waveform.x2);
}

void EditShownPoints(Session& session) {
  Waveform& waveform = session.waveform;
  EditPointTable(waveform, session.toolkit, session.view, MarkedPoints(session.marks.selection, waveform));
}
