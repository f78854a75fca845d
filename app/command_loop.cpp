#include "app/command_loop.h"
#include "app/view_rows.h"

#include <utility>

#include "app/menu_commands.h"
#include "app/session_script.h"
#include "model/history.h"
#include "app/session.h"
#include "display/draw_mode.h"
#include "display/view_window.h"
#include "platform/toolkit.h"

namespace {

// Runs a command, its change of the waveform an undo step when asked, kept
// with the command's zep-cli form.
template <typename Command>
void RunRecorded(Session& session, MenuItemId id, bool makesUndoStep, const Command& run) {
  if (!makesUndoStep || !session.tracksEdits) {
    run();
    return;
  }
  WaveformSnapshot before = TakeSnapshot(session.waveform, session.window);
  run();
  // New, Open and Import start the script again: the sends before them go.
  const bool starts = id == MenuItemId::New || id == MenuItemId::Open || id == MenuItemId::Recent ||
                      id == MenuItemId::ImportCsv;
  if (starts && !SameContent(before, session.waveform)) session.shell.linkCommands.clear();
  StepRecord record = CommandRecord(id, session, before);
  RecordChange(session.shell.history, std::move(before), session.waveform, std::move(record));
}

void RunRow(Session& session, const MenuRow& row) {
  if (row.run == nullptr) return;
  RunRecorded(session, row.id, row.makesUndoStep, [&] { row.run(session); });
}

}  // namespace

void StartUp(Session& session) {
  InstallMenuBar(session);
  // A change without a zep-cli form of its own is written as its points.
  session.shell.history.describe = PointsRecord;
  session.waveform.fileName = "new.wav";
  session.view.DrawFrame();
  session.view.DrawStatus();
}

void RunCommandLoop(Session& session, MenuBarRole& menuBar) {
  for (;;) {
    UpdateMenuStates(session);
    const MenuChoice choice = menuBar.RunMenuBar(session.shell.menuBar);
    if (const std::optional<std::string> dropped = menuBar.TakeDroppedFile()) {
      OpenFileAsUndoStep(session, *dropped);
      continue;
    }
    const int menu = ChoiceMenu(choice);
    const int item = ChoiceItem(choice);
    if (ItemAt(menu, item) == MenuItemId::Quit) {
      if (ConfirmQuit(session)) return;
      continue;
    }
    if (menu < 0 || menu >= MenuCount) continue;
    DispatchCommand(session, menu, item);
  }
}

void OpenFileAsUndoStep(Session& session, const std::string& path) {
  RunRecorded(session, MenuItemId::Open, true, [&] { OpenWaveformAt(session, path); });
}

void DispatchCommand(Session& session, int menu, int item) {
  if (menu < 0 || menu >= MenuCount) return;
  // Any command ends the draw mode; Edit / Draw turns it on again.
  LeaveDrawMode(session);
  const int countBefore = session.waveform.pointCount();
  const CommandFunction firstStep = EntryRow(menu).firstStep;
  if (firstStep != nullptr) firstStep(session);
  if (const std::optional<MenuItemId> id = ItemAt(menu, item)) RunRow(session, Row(*id));
  KeepMarks(session.marks, countBefore, session.waveform.pointCount(), menu == EditMenu);
}

void DispatchCommand(Session& session, MenuItemId id) {
  const MenuPosition position = PositionOf(id);
  DispatchCommand(session, position.menu, position.item);
}

void RedrawScreen(Session& session) {
  session.view.DrawFrame();
  if (session.waveform.pointCount() != 0 && session.window.traceDrawn) {
    session.view.DrawPoints(session.window.first, session.window.end);
  } else {
    session.view.DrawStatus();
  }
}
