#include "app/file_rows.h"

#include "app/session.h"
#include "app/session_view.h"
#include "files/csv_commands.h"
#include "files/point_clipboard.h"
#include "files/recent_files.h"
#include "files/waveform_file.h"
#include "link/trigger_form.h"
#include "model/point_table.h"
#include "platform/image_encoder.h"
#include "platform/toolkit.h"

namespace {

// A loaded file's trigger source and rate show in the trigger form.
void FollowLoad(Session& session, LoadOutcome outcome) {
  if (outcome == LoadOutcome::Loaded) ShowTriggerSettings(session.link.triggerForm, session.waveform);
}

// Where a paste starts: the selection, else the first cursor placed.
int PasteStart(const ViewMarks& marks) {
  if (!marks.selection.Empty()) return marks.selection.start;
  for (const int cursor : marks.cursors) {
    if (cursor >= 0) return cursor;
  }
  return 0;
}

}  // namespace

FileTools FileToolsOf(Session& session) { return {session.toolkit, session.os, session.files, session.tracksEdits}; }

void LoadWaveformFile(Session& session) {
  FollowLoad(session, LoadWaveformFile(FileToolsOf(session), session.waveform, session.view));
}

void LoadWaveformPath(Session& session, const std::string& path) {
  FollowLoad(session, LoadWaveformPath(FileToolsOf(session), session.waveform, session.view, path));
}

void OpenRecentFile(Session& session) { FollowLoad(session, OpenRecentFile(FileToolsOf(session), session.waveform, session.view)); }

void SaveWaveformFile(Session& session, int pointCount) {
  SaveWaveformFile(FileToolsOf(session), session.waveform, pointCount);
}

bool HasUnsavedChanges(const Session& session) {
  return session.tracksEdits && HasUnsavedChanges(session.files, session.waveform);
}

void ImportCsvFile(Session& session) { ImportCsvFile(FileToolsOf(session), session.waveform, session.view); }

void ExportCsvFile(Session& session) { ExportCsvFile(FileToolsOf(session), session.waveform); }

void ExportPlotImage(Session& session) {
  PlotImage drawImage;
  if (session.images != nullptr) {
    drawImage = [&session](ImageFormat format) { return session.images->Encode(format, SessionView(session)); };
  }
  ExportPlotImage(FileToolsOf(session), session.waveform.fileName, drawImage);
}

void CopyPoints(Session& session) {
  const PointRange range = MarkedPoints(session.marks.selection, session.window);
  CopyPoints(session.toolkit, session.waveform, range.start, range.length, session.view);
}

void PastePoints(Session& session) {
  PastePoints(session.toolkit, session.toolkit, session.waveform, PasteStart(session.marks), session.view);
}
