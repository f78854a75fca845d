#include "app/edit_rows.h"

#include "app/session.h"
#include "core/text_catalogue.h"
#include "model/edits.h"
#include "model/point_table.h"
#include "platform/toolkit.h"

void ClearShownWaveform(Session& session) { ClearWaveform(session.waveform, session.view); }

void SetSegmentToDc(Session& session) {
  SetSegmentDc(session.waveform, session.toolkit, session.marks.selection);
  session.view.DrawShown();
}

void MirrorShownWaveform(Session& session) {
  MirrorWaveform(session.waveform);
  session.view.DrawShown();
}

void SetAmplitude(Session& session) {
  Waveform& waveform = session.waveform;
  if (waveform.isDc()) {
    ShowBox(session.toolkit, BoxId::VppForDc);
  } else if (PromptAmplitude(waveform, session.toolkit)) {
    ScaleToAmplitude(waveform, session.toolkit);
  }
  session.view.DrawShown();
}

void EditShownPoints(Session& session) {
  const PointRange range = MarkedPoints(session.marks.selection, session.window);
  // The trace stays in sight under the table (Edit took it off); it goes
  // before the points change.
  if (!session.window.traceDrawn) session.view.DrawShown();
  EditPointTable(session.waveform, session.toolkit, session.view, range);
}
