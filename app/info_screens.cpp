#include "app/info_screens.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "app/session.h"
#include "core/text_catalogue.h"
#include "core/text_format.h"
#include "core/version.h"
#include "platform/os.h"
#include "platform/toolkit.h"

namespace {

constexpr std::uint32_t kEmsPageBytes = 16384;

// The about form's one field.
enum AboutField { AboutOkayField };

constexpr KeyAction kKeyRows[] = {
    {"Alt and a letter", "opens a menu; an item's letter chooses it"},
    {"Ctrl+N, Ctrl+O, Ctrl+S", "File / New, Open, Save"},
    {"Ctrl+Q", "File / Quit"},
    {"Ctrl+Z, Ctrl+Y", "Edit / Undo, Redo"},
    {"Ctrl+C, Ctrl+V", "Edit / Copy, Paste"},
    {"L, P, N", "the spectrum pane (Analyze / Spectrum): log axis, as played, next window"},
};

constexpr KeyAction kPlotRows[] = {
    {"wheel", "zooms in or out around the point under the pointer"},
    {"left drag", "selects a range of points (shaded); a click clears it"},
    {"left drag in the draw mode", "sets the points under the mouse (Edit / Draw)"},
    {"right or middle drag", "pans"},
    {"double-click", "Full View"},
    {"Ctrl+click, or the keys 1 and 2", "places the nearer cursor, or cursor 1 or 2, on the point under the pointer"},
    {"Esc", "leaves the draw mode, else clears the selection, or the cursors when nothing is selected"},
};

// Characters of the column that says what an action does.
constexpr std::size_t kDoesColumns = 42;

// The rows under their heading: the keys padded to one column, what they do
// wrapped at blanks into the next.
void AppendRows(std::string& text, const char* heading, std::span<const KeyAction> rows, std::size_t keyColumns) {
  text += heading;
  text += '\n';
  for (const KeyAction& row : rows) {
    std::string keys = row.keys;
    std::string line;
    std::string rest = row.does;
    while (!rest.empty()) {
      std::size_t cut = rest.size();
      if (cut > kDoesColumns) {
        cut = rest.rfind(' ', kDoesColumns);
        if (cut == std::string::npos) cut = kDoesColumns;
      }
      text += keys + std::string(keyColumns - keys.size(), ' ') + rest.substr(0, cut) + '\n';
      keys.clear();
      rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
    }
  }
}

}  // namespace

Form MakeAboutForm() {
  FormDescription form;
  form.id = FormId::About;
  form.width = 287;
  form.height = 211;
  // Who makes the program and on what terms, where a maker's address and
  // numbers would stand.
  form.formText = "The ZEP developers\nFree software under the\nMIT License (see LICENSE)";
  form.texts = {
      {55, 92, "Waveform editor and"},
      {54, 115, "FG81X remote control"},
      {87, 170, "  KVL ZEP"},
      {94, 199, " VER " ZEP_VERSION},
  };
  form.lines = {
      {41, 10, 243, 10},   {41, 72, 243, 72},    // around the makers' lines
      {80, 147, 175, 147}, {80, 151, 175, 151},  // above and below the name
      {80, 171, 175, 171}, {80, 175, 175, 175},
  };
  form.fields = {ExitButtonField(AboutOkayField, "Okay", 'O', {210, 183, 56, 20})};
  return MakeForm(std::move(form));
}

BoxContent EmsReportBox(const EmsStatus& status) {
  const std::uint32_t total = status.totalPages * kEmsPageBytes;
  const std::uint32_t free = status.freePages * kEmsPageBytes;
  return BoxOf(BoxId::EmsReport, {Format("%1X", static_cast<unsigned>(status.version >> 4)),
                                  Format("%1X", static_cast<unsigned>(status.version & 0x0F)),
                                  std::to_string(total), std::to_string(free)});
}

void ShowAboutBox(Session& session) {
  Form form = MakeAboutForm();
  session.toolkit.ShowForm(form, -1, -1);
  // Ended by the button or by Esc alike.
  session.toolkit.RunForm(form, AboutOkayField);
  session.toolkit.HideForm(form);
}

void ShowEmsReport(Session& session) {
  const std::optional<EmsStatus> status = session.os.ExpandedMemory();
  ShowBox(session.toolkit, status ? EmsReportBox(*status) : BoxOf(BoxId::NoEmsDriver));
}

void ShowNotes(Session& session) {
  ShowBox(session.toolkit, BoxId::TriggerSourceNotes);
}

std::span<const KeyAction> KeyRows() { return kKeyRows; }
std::span<const KeyAction> PlotRows() { return kPlotRows; }

std::string KeysAndMouseText() {
  std::size_t keyColumns = 0;
  for (std::span<const KeyAction> rows : {KeyRows(), PlotRows()}) {
    for (const KeyAction& row : rows) keyColumns = std::max(keyColumns, std::strlen(row.keys) + 2);
  }
  std::string text;
  AppendRows(text, "Keys", KeyRows(), keyColumns);
  text += '\n';
  AppendRows(text, "On the plot, while no command runs", PlotRows(), keyColumns);
  text.pop_back();
  return text;
}

void ShowKeysAndMouse(Session& session) {
  ShowBox(session.toolkit, BoxOf(BoxId::KeysAndMouse, {KeysAndMouseText()}));
}
