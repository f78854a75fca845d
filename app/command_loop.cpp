#include "app/command_loop.h"

#include <utility>

#include "app/info_screens.h"
#include "app/menu_bar_descriptor.h"
#include "app/undo_commands.h"
#include "core/history.h"
#include "core/session.h"
#include "display/plot.h"
#include "display/zoom.h"
#include "files/waveform_file.h"
#include "link/ascii_transfer.h"
#include "link/download.h"
#include "link/generator_settings.h"
#include "link/link_form.h"
#include "model/edits.h"
#include "platform/toolkit.h"
#include "synth/pulse_train.h"
#include "synth/shapes.h"
#include "synth/waveform_math.h"

namespace {

using Command = void (*)(Session&);

// Take the trace off the screen before the points or the window change.
void RefreshBeforeEdit(Session& session) {
  Waveform& waveform = session.waveform;
  if (waveform.pointCount != 0 && waveform.traceDrawn == 1) {
    EraseWaveform(session, waveform.x1, waveform.x2);
    DrawPlotFrame(session);
  }
}

void FlipItem(MenuBar& bar, int menu, int item) {
  bar.entries[menu].items[item].flags ^= MenuEnabled;
}

void SetItem(MenuItem& item, bool enabled) {
  item.flags = static_cast<std::uint16_t>(enabled ? item.flags | MenuEnabled : item.flags & ~MenuEnabled);
}

void NewWaveform(Session& session) {
  if (!ConfirmDiscardEdits(session)) return;
  Waveform& waveform = session.waveform;
  if (waveform.pointCount != 0 && waveform.traceDrawn == 1) {
    EraseWaveform(session, waveform.x1, waveform.x2);
    ClearWaveform(session);
    waveform.fileName = "new.wav      ";
    DrawPlotFrame(session);
  }
}

void OpenWaveform(Session& session) {
  RefreshBeforeEdit(session);
  LoadWaveformFile(session);
  if (session.waveform.pointCount != 0) DrawWaveform(session, 0, session.waveform.pointCount);
}

void SaveWaveform(Session& session) {
  SaveWaveformFile(session, session.waveform.pointCount);
  DrawStatusPanel(session);
}

void FileCommand(Session& session, int item) {
  switch (item) {
    case 0: NewWaveform(session); break;
    case 1: OpenWaveform(session); break;
    case 2: SaveWaveform(session); break;
    default: break;
  }
}

void SetSegmentToDc(Session& session) {
  Waveform& waveform = session.waveform;
  SetSegmentDc(session);
  RecomputeMinMax(session);
  waveform.amplitudeVpp = waveform.isDc == 1 ? 0.0f : waveform.maxVolts - waveform.minVolts;
  DrawWaveform(session, waveform.x1, waveform.x2);
}

void SetAmplitude(Session& session) {
  Waveform& waveform = session.waveform;
  if (waveform.isDc == 1) {
    session.toolkit.ShowMessageBox(-1, -1, "Error:", "You cannot set Vpp for\na DC waveform");
  } else if (PromptAmplitude(session)) {
    ScaleToAmplitude(session);
  }
  DrawWaveform(session, waveform.x1, waveform.x2);
}

void EditCommand(Session& session, int item) {
  RefreshBeforeEdit(session);
  switch (item) {
    case 0: ClearWaveform(session); break;
    case 1: SetSegmentToDc(session); break;
    case 2: DrawWaveform(session, 0, session.waveform.pointCount); break;
    case 3: MirrorWaveform(session); break;
    case 4: SetAmplitude(session); break;
    case UndoItem: UndoEdit(session); break;
    case RedoItem: RedoEdit(session); break;
    default: break;
  }
}

void SendAscii(Session& session) {
  session.toolkit.ShowMessageBox(-1, -1, "Warning:",
                                 "This command sends the specified ASCII file\n"
                                 "to the FG81X without any error checking.\n"
                                 "Any command or data errors might result in\n"
                                 "a system malfunction.");
  SendAsciiFile(session);
}

// A command on the generator link as a menu command: the editor has shown
// its boxes already.
template <LinkResult (*LinkCommand)(Session&)>
void OnLink(Session& session) {
  LinkCommand(session);
}

void SetUpLink(Session& session) { FollowLinkSetUp(session, RunLinkForm(session)); }

void RunFrom(Session& session, const Command* commands, int count, int item) {
  if (item >= 0 && item < count) commands[item](session);
}

void ZoomCommand(Session& session, int item) {
  Waveform& waveform = session.waveform;
  if (waveform.traceDrawn == 1) {
    EraseWaveform(session, waveform.x1, waveform.x2);
    DrawPlotFrame(session);
  }
  static constexpr Command kZoom[] = {ZoomWindow, ZoomIn, ZoomOut, PanRight, PanLeft, FullView};
  RunFrom(session, kZoom, 6, item);
}

// The picks that may change the waveform record: New and Open, the Edit
// commands, every generator, the sampling frequency and the trigger form.
// Undo and Redo keep the lists themselves; zoom, save, send and the rest
// leave the waveform as it is (a view change is no edit).
bool ChangesWaveform(int menu, int item) {
  switch (menu) {
    case FileMenu: return item == 0 || item == 1;
    case EditMenu: return item >= 0 && item < EditItemCount;
    case WaveformsMenu: return true;
    case SetFg81xMenu: return item == 0;
    case TriggerMenu: return true;
    default: return false;
  }
}

void RunCommand(Session& session, int menu, int item) {
  static constexpr Command kWaveforms[] = {MakeSine,        MakeSquare,     MakeSaw,
                                           MakeTriangle,    MakeExponential, MakeDampedSine,
                                           MakePulseTrain,  RunWaveformMath};
  static constexpr Command kSendData[] = {OnLink<SendWaveform>, SendAscii};
  static constexpr Command kSetFg81x[] = {OnLink<PromptSampleRate>, SetUpLink, OnLink<EnableLocal>};
  static constexpr Command kOther[] = {ShowAboutBox, ShowEmsReport, ShowNotes};
  switch (menu) {
    case FileMenu: FileCommand(session, item); break;
    case EditMenu: EditCommand(session, item); break;
    case WaveformsMenu: RunFrom(session, kWaveforms, 8, item); break;
    case SendDataMenu: RunFrom(session, kSendData, 2, item); break;
    case SetFg81xMenu: RunFrom(session, kSetFg81x, 3, item); break;
    case TriggerMenu: RunTriggerForm(session); break;
    case ZoomMenu: ZoomCommand(session, item); break;
    case OtherMenu: RunFrom(session, kOther, 3, item); break;
    default: break;
  }
}

// Undo, Redo and the Edit entry follow the history: the entry stays open
// while there is a step to undo or redo, also with no waveform (after Clear
// or New), and then offers only Undo and Redo.
void UpdateHistoryMenus(Session& session) {
  MenuBar& bar = session.shell.menuBar;
  const History& history = session.shell.history;
  const bool haveWaveform = session.waveform.pointCount != 0;
  MenuEntry& edit = bar.entries[EditMenu];
  for (int item = 0; item < EditItemCount; ++item) SetItem(edit.items[item], haveWaveform);
  SetItem(edit.items[UndoItem], CanUndo(history));
  SetItem(edit.items[RedoItem], CanRedo(history));
  const bool editOpen = haveWaveform || CanUndo(history) || CanRedo(history);
  if (IsEnabled(edit.flags) != editOpen) session.toolkit.ToggleMenuBarEntry(bar, EditMenu);
}

}  // namespace

void StartUp(Session& session) {
  session.waveform.fileName = "new.wav";
  DrawPlotFrame(session);
  DrawStatusPanel(session);
}

void RunCommandLoop(Session& session) {
  for (;;) {
    UpdateMenuStates(session);
    const MenuChoice choice = session.toolkit.RunMenuBar(session.shell.menuBar);
    const int menu = ChoiceMenu(choice);
    const int item = ChoiceItem(choice);
    if (menu == FileMenu && item == 3) return;
    if (menu < 0 || menu >= MenuCount) continue;
    DispatchCommand(session, menu, item);
  }
}

void DispatchCommand(Session& session, int menu, int item) {
  if (!ChangesWaveform(menu, item)) {
    RunCommand(session, menu, item);
    return;
  }
  WaveformSnapshot before = TakeSnapshot(session.waveform);
  RunCommand(session, menu, item);
  RecordChange(session.shell.history, std::move(before), session.waveform);
}

void UpdateMenuStates(Session& session) {
  ShellState& shell = session.shell;
  const bool haveWaveform = session.waveform.pointCount != 0;
  if (haveWaveform != (shell.waveformMenusEnabled == 1)) {
    ToggleWaveformMenus(session);
    shell.waveformMenusEnabled = haveWaveform ? 1 : 0;
  }
  const LinkSettings& link = session.link.settings;
  const bool linkUsable = link.interface != NoInterface && link.linkReady != 0;
  if (linkUsable != (shell.linkMenusEnabled == 1)) {
    ToggleLinkMenus(session);
    shell.linkMenusEnabled = linkUsable ? 1 : 0;
  }
  UpdateHistoryMenus(session);
}

void FollowLinkSetUp(Session& session, const LinkResult& setUp) {
  if (setUp.outcome == LinkOutcome::NotFound) UpdateMenuStates(session);
}

void ToggleWaveformMenus(Session& session) {
  MenuBar& bar = session.shell.menuBar;
  session.toolkit.ToggleMenuBarEntry(bar, EditMenu);
  session.toolkit.ToggleMenuBarEntry(bar, ZoomMenu);
  FlipItem(bar, FileMenu, 0);
  FlipItem(bar, FileMenu, 2);
  FlipItem(bar, WaveformsMenu, 7);
  FlipItem(bar, SendDataMenu, 0);
  FlipItem(bar, SetFg81xMenu, 0);
}

void ToggleLinkMenus(Session& session) {
  MenuBar& bar = session.shell.menuBar;
  session.toolkit.ToggleMenuBarEntry(bar, SendDataMenu);
  session.toolkit.ToggleMenuBarEntry(bar, TriggerMenu);
  FlipItem(bar, SetFg81xMenu, 2);
}

void RedrawScreen(Session& session) {
  DrawPlotFrame(session);
  Waveform& waveform = session.waveform;
  if (waveform.pointCount != 0 && waveform.traceDrawn == 1) {
    DrawWaveform(session, waveform.x1, waveform.x2);
  } else {
    DrawStatusPanel(session);
  }
}
