#include "app/menu_table.h"
#include "app/view_rows.h"

#include <iterator>

#include "app/edit_rows.h"
#include "app/file_rows.h"
#include "app/info_screens.h"
#include "app/insert_file_command.h"
#include "app/link_rows.h"
#include "app/menu_commands.h"
#include "app/session_script.h"
#include "app/spectrum_view.h"
#include "app/synth_rows.h"
#include "app/undo_commands.h"
#include "model/history.h"
#include "app/session.h"
#include "display/draw_mode.h"
#include "display/measurement_panel.h"
#include "display/zoom.h"
#include "model/edits.h"
#include "model/point_table.h"
#include "platform/toolkit.h"

namespace {

bool Always(const Session&) { return true; }
bool HasWaveform(const Session& session) { return session.waveform.pointCount() != 0; }
bool HasRecentFiles(const Session& session) { return !session.files.recentFiles.empty(); }
bool LinkUsable(const Session& session) {
  return session.link.route != nullptr && session.link.settings.ready;
}
// For the items that work on the range marked on the plot.
bool HasSelection(const Session& session) {
  return HasWaveform(session) && !session.marks.selection.Empty();
}
bool HasUndoStep(const Session& session) { return CanUndo(session.shell.history); }
bool HasRedoStep(const Session& session) { return CanRedo(session.shell.history); }
// Edit stays open while there is a step to undo or redo, also with no
// waveform (after Clear or New), and then offers only Undo and Redo.
bool EditOpen(const Session& session) {
  return HasWaveform(session) || HasUndoStep(session) || HasRedoStep(session);
}

using enum MenuItemId;

constexpr MenuEntryRow kEntries[] = {
    {FileMenu, " File", 'F', true, nullptr, Always},
    {EditMenu, " Edit", 'E', true, RefreshBeforeEdit, EditOpen},
    {WaveformsMenu, " Waveforms", 'W', true, nullptr, Always},
    {SendDataMenu, " Send Data", 'D', true, nullptr, LinkUsable},
    {SetFg81xMenu, " Set FG81X", 'S', true, nullptr, Always},
    {TriggerMenu, " Trigger", 'T', false, nullptr, LinkUsable},
    // Each zoom command takes the trace off once it knows the new window.
    {ZoomMenu, " Zoom", 'Z', true, nullptr, HasWaveform},
    {OtherMenu, " Other", 'O', true, nullptr, Always},
    {AnalyzeMenu, " Analyze", 'A', true, nullptr, Always},
    // Each process command takes the trace off once it changes the points,
    // so the waveform stays in sight behind its form.
    {ProcessMenu, " Process", 'R', true, nullptr, HasWaveform},
};

// New items go after the existing ones of their menu; File / Quit stays last.
constexpr MenuRow kRows[] = {
    {New, FileMenu, " New ", 'N', "Ctrl+N", NewWaveform, HasWaveform, true},
    {Open, FileMenu, " Open ", 'O', "Ctrl+O", OpenWaveform, Always, true},
    {Save, FileMenu, " Save ", 'S', "Ctrl+S", SaveWaveform, HasWaveform, false},
    {ImportCsv, FileMenu, " Import CSV ", 'I', nullptr, ImportCsvFile, Always, true},
    {ExportCsv, FileMenu, " Export CSV ", 'E', nullptr, ExportCsvFile, HasWaveform, false},
    {ExportImage, FileMenu, " Export Image ", 'M', nullptr, ExportPlotImage, HasWaveform, false},
    {Recent, FileMenu, " Recent ", 'R', nullptr, OpenRecent, HasRecentFiles, true},
    {SaveScript, FileMenu, " Save Script ", 'P', nullptr, ::SaveScript, HasWaveform, false},
    {Quit, FileMenu, " Quit ", 'Q', "Ctrl+Q", nullptr, Always, false},

    {Clear, EditMenu, " Clear ", 'C', nullptr, ClearShownWaveform, HasWaveform, true},
    {SetDc, EditMenu, " Set(x1,x2) to DC", 'S', nullptr, SetSegmentToDc, HasWaveform, true},
    {Redraw, EditMenu, " Redraw ", 'R', nullptr, RedrawFullView, HasWaveform, true},
    {Mirror, EditMenu, " Mirror ", 'M', nullptr, MirrorShownWaveform, HasWaveform, true},
    {Amplitude, EditMenu, " Amplitude ", 'A', nullptr, SetAmplitude, HasWaveform, true},
    // Undo and Redo keep the lists themselves.
    {Undo, EditMenu, " Undo ", 'U', "Ctrl+Z", UndoEdit, HasUndoStep, false},
    {Redo, EditMenu, " Redo ", 'D', "Ctrl+Y", RedoEdit, HasRedoStep, false},
    // Each drag of the draw mode makes its own undo step.
    {Draw, EditMenu, " Draw ", 'W', nullptr, EnterDrawMode, HasWaveform, false},
    {Points, EditMenu, " Points ", 'P', nullptr, EditShownPoints, HasWaveform, true},
    {Copy, EditMenu, " Copy ", 'O', "Ctrl+C", CopyPoints, HasWaveform, false},
    {Paste, EditMenu, " Paste ", 'T', "Ctrl+V", PastePoints, HasWaveform, true},
    {CopyScript, EditMenu, " Copy as Script ", 'I', nullptr, ::CopyScript, HasWaveform, false},

    {Sine, WaveformsMenu, " Sine ", 'S', nullptr, MakeSine, Always, true},
    {Square, WaveformsMenu, " SQuare ", 'Q', nullptr, MakeSquare, Always, true},
    {Saw, WaveformsMenu, " SaW ", 'W', nullptr, MakeSaw, Always, true},
    {Triangle, WaveformsMenu, " Triangle ", 'T', nullptr, MakeTriangle, Always, true},
    {Exponential, WaveformsMenu, " Exponential ", 'E', nullptr, MakeExponential, Always, true},
    {DampedSine, WaveformsMenu, " Damped Sine ", 'D', nullptr, MakeDampedSine, Always, true},
    {Pulse, WaveformsMenu, " Pulse ", 'P', nullptr, MakePulseTrain, Always, true},
    {Math, WaveformsMenu, " Math ", 'M', nullptr, RunWaveformMath, HasWaveform, true},
    {Formula, WaveformsMenu, " Formula ", 'F', nullptr, MakeFormula, Always, true},

    {SendWaveform, SendDataMenu, " Waveform ", 'W', nullptr, SendWaveformForScript, HasWaveform, false},
    {SendAscii, SendDataMenu, " ASCII File ", 'A', nullptr, ::SendAscii, Always, false},

    {SampleRate, SetFg81xMenu, " Sampling Frequency ", 'S', nullptr, OnLink<SampleRateRow>, HasWaveform, true},
    {LinkForm, SetFg81xMenu, " RS232/GPIB ", 'R', nullptr, SetUpLink, Always, false},
    {EnableLocal, SetFg81xMenu, " Enable Local ", 'E', nullptr, OnLink<EnableLocalRow>, LinkUsable, false},

    // The trigger form stores the trigger source and rate in the record.
    {Trigger, TriggerMenu, nullptr, 0, nullptr, TriggerForScript, Always, true},

    // A view change is no edit.
    {ZoomWindow, ZoomMenu, " Zoom x1,x2 ", 'Z', nullptr, ::ZoomWindow, Always, false},
    {ZoomIn, ZoomMenu, " Zoom In ", 'I', nullptr, ::ZoomIn, Always, false},
    {ZoomOut, ZoomMenu, " Zoom Out ", 'O', nullptr, ::ZoomOut, Always, false},
    {PanRight, ZoomMenu, " Pan/Zoom Right ", 'R', nullptr, ::PanRight, Always, false},
    {PanLeft, ZoomMenu, " Pan/Zoom Left ", 'L', nullptr, ::PanLeft, Always, false},
    {FullView, ZoomMenu, " Full View ", 'F', nullptr, ::FullView, Always, false},
    {ZoomSelection, ZoomMenu, " Zoom to Selection ", 'S', nullptr, ZoomToSelection, HasSelection, false},

    {About, OtherMenu, " KVL/ZEP Info", 'I', nullptr, ShowAboutBox, Always, false},
    {EmsInfo, OtherMenu, " EMS Info", 'M', nullptr, ShowEmsReport, Always, false},
    {Notes, OtherMenu, " Notes", 'N', nullptr, ShowNotes, Always, false},
    {KeysAndMouse, OtherMenu, " Keys and Mouse ", 'K', nullptr, ShowKeysAndMouse, Always, false},

    // Opens or closes the pane under or beside the plot; it changes nothing.
    {Spectrum, AnalyzeMenu, " Spectrum ", 'S', nullptr, ToggleSpectrumPane, Always, false},
    // The panel beside the plot, shown or hidden.
    {Measurements, AnalyzeMenu, " Measurements ", 'M', nullptr, ToggleMeasurements, Always, false},

    {Resample, ProcessMenu, " Resample ", 'R', nullptr, ResampleWaveform, Always, true},
    {Filter, ProcessMenu, " Filter ", 'F', nullptr, FilterWaveform, Always, true},
    {AddNoise, ProcessMenu, " Add Noise ", 'N', nullptr, AddNoiseToWaveform, Always, true},
    {Repeat, ProcessMenu, " Repeat ", 'P', nullptr, RepeatWaveform, Always, true},
    {InsertFile, ProcessMenu, " Insert File ", 'I', nullptr, InsertWaveformFile, Always, true},
    {Normalise, ProcessMenu, " Normalise ", 'O', nullptr, NormaliseWaveform, Always, true},
    {RemoveDc, ProcessMenu, " Remove DC ", 'D', nullptr, RemoveDcFromWaveform, Always, true},
    {Invert, ProcessMenu, " Invert ", 'V', nullptr, InvertWaveform, Always, true},
};

}  // namespace

// There is no range check, so the caller must pass 0 to MenuCount - 1, as DispatchCommand makes
// sure of first.
const MenuEntryRow& EntryRow(int menu) { return kEntries[menu]; }

const MenuRow& Row(MenuItemId id) {
  for (const MenuRow& row : kRows) {
    if (row.id == id) return row;
  }
  return kRows[0];  // every id has its row (checked by the tests)
}

namespace {

MenuBar BuildMenuBar() {
  MenuBar bar;
  bar.closeChoice = ChoiceOf(Quit);
  for (const MenuEntryRow& entry : kEntries) {
    bar.entries.push_back({entry.text, entry.hotKey, entry.hasPulldown, true, {}});
  }
  for (const MenuRow& row : kRows) {
    if (row.text == nullptr) continue;
    bar.entries[row.menu].items.push_back({row.text, row.hotKey, true, row.shortcut != nullptr ? row.shortcut : ""});
  }
  return bar;
}

}  // namespace

// Built on the first call only: every session starts from a copy of the same bar.
MenuBar MakeMenuBarDescriptor() {
  static const MenuBar bar = BuildMenuBar();
  return bar;
}

void InstallMenuBar(Session& session) { session.shell.menuBar = MakeMenuBarDescriptor(); }

// Counts the rows of the same menu that come before the wanted one. ExportCsv follows New, Open,
// Save, Quit and ImportCsv, so it gives menu 0, item 5. Inserting a row in the middle of a menu
// shifts the index of those after it.
MenuPosition PositionOf(MenuItemId id) {
  const MenuRow& wanted = Row(id);
  if (wanted.text == nullptr) return {wanted.menu, -1};
  int item = 0;
  for (const MenuRow& row : kRows) {
    if (row.id == id) break;
    if (row.menu == wanted.menu) ++item;
  }
  return {wanted.menu, item};
}

MenuChoice ChoiceOf(MenuItemId id) {
  const MenuPosition position = PositionOf(id);
  return MakeMenuChoice(position.menu, position.item);
}

// The reverse of PositionOf: menu 1, item 5 passes Clear, SetDc, Redraw, Mirror and Amplitude and
// returns Undo. In a menu with a pull-down, a negative item or one past the last row matches
// nothing.
std::optional<MenuItemId> ItemAt(int menu, int item) {
  if (menu < 0 || menu >= MenuCount) return std::nullopt;
  int index = 0;
  for (const MenuRow& row : kRows) {
    if (row.menu != menu) continue;
    // A row without text answers to whatever item it is given, including the -1 that PositionOf
    // returns for it.
    if (row.text == nullptr || index == item) return row.id;
    ++index;
  }
  return std::nullopt;
}

void UpdateMenuStates(Session& session) {
  MenuBar& bar = session.shell.menuBar;
  for (const MenuEntryRow& entry : kEntries) {
    if (bar.entries[entry.menu].enabled != entry.enabledWhen(session)) {
      session.toolkit.ToggleMenuBarEntry(bar, entry.menu);
    }
  }
  // A row's place in its menu is its order among the rows of that menu.
  int placeInMenu[MenuCount] = {};
  for (const MenuRow& row : kRows) {
    const int item = placeInMenu[row.menu]++;
    if (row.text != nullptr) bar.entries[row.menu].items[item].enabled = row.enabledWhen(session);
  }
}
