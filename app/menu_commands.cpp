#include "app/menu_commands.h"

#include "app/file_rows.h"
#include "app/menu_table.h"
#include "app/window_title.h"
#include "app/session.h"
#include "files/waveform_file.h"
#include "app/link_rows.h"
#include "core/text_catalogue.h"
#include "model/edits.h"
#include "platform/toolkit.h"

void RefreshBeforeEdit(Session& session) { session.view.EraseTrace(); }

void NewWaveform(Session& session) {
  if (!ConfirmDiscardEdits(session.toolkit)) return;
  Waveform& waveform = session.waveform;
  if (waveform.pointCount() != 0 && session.window.traceDrawn) {
    session.view.ErasePoints(session.window.first, session.window.end);
    ClearWaveform(waveform, session.view);
    waveform.fileName = "new.wav      ";
    session.view.DrawFrame();
  }
}

namespace {

// A load as Open does it: the trace off, the file loaded, the waveform shown.
template <typename Load>
void LoadAndShow(Session& session, const Load& load) {
  RefreshBeforeEdit(session);
  load();
  if (session.waveform.pointCount() != 0) session.view.DrawPoints(0, session.waveform.pointCount());
}

}  // namespace

void OpenWaveform(Session& session) {
  LoadAndShow(session, [&] { LoadWaveformFile(session); });
}

void OpenRecent(Session& session) {
  LoadAndShow(session, [&] { OpenRecentFile(session); });
}

void OpenWaveformAt(Session& session, const std::string& path) {
  LoadAndShow(session, [&] { LoadWaveformPath(session, path); });
}

void SaveWaveform(Session& session) {
  SaveWaveformFile(session, session.waveform.pointCount());
  session.view.DrawStatus();
}

bool ConfirmQuit(Session& session) {
  if (!HasUnsavedChanges(session)) return true;
  enum Answer { Save, Discard, Cancel };
  const std::string name = ShownFileName(session);
  const int answer = ChooseBox(session.toolkit, BoxOf(BoxId::UnsavedChanges, {name.empty() ? "The waveform" : name}));
  if (answer == Save) {
    SaveWaveform(session);
    return !HasUnsavedChanges(session);
  }
  return answer == Discard;
}

void RedrawFullView(Session& session) { session.view.DrawPoints(0, session.waveform.pointCount()); }

void SendAscii(Session& session) {
  ShowBox(session.toolkit, BoxId::AsciiUnchecked);
  AsciiFileRow(session);
}

void FollowLinkSetUp(Session& session, const LinkResult& setUp) {
  if (setUp.outcome == LinkOutcome::NotFound) UpdateMenuStates(session);
}

void SetUpLink(Session& session) { FollowLinkSetUp(session, LinkFormRow(session)); }
