#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/menu.h"
#include "platform/text_ids.h"

// How a run of the file picker ended.
enum class PickerExit { Okay, Cancel, Escape };

// A button of a box that offers a choice: its text and hot key.
struct BoxButton {
  std::string text;
  char hotKey = 0;
};

// What RunForm returns when the user leaves a form with Esc.
inline constexpr FieldId FormEscaped = NoField;

// The toolkit, split by role: a command takes the roles it uses. Every call
// is modal and blocks until the user has answered. Positions are the top-left
// corner of a box relative to the plot canvas; x = y = -1 centres the box.
// Texts are shown exactly as passed, lines separated by '\n'.

// Boxes that tell or ask, and the beep.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Title above text and one " Okay " button (hot key O); Esc closes it.
  // Each box carries its name (BoxId) beside its texts, which the
  // commands take from the catalogue (core/text_catalogue.h: ShowBox).
  virtual void ShowMessageBox(BoxId id, int x, int y, const std::string& title, const std::string& text) = 0;
  // " Okay " and "Cancel": 0 for Okay, 1 for Cancel, -1 for Esc.
  virtual int AskConfirmation(BoxId id, int x, int y, const std::string& title, const std::string& text) = 0;
  // Title above text and a row of buttons, the first one focused: the
  // number of the button chosen, or -1 for Esc.
  virtual int AskChoice(BoxId id, int x, int y, const std::string& title, const std::string& text,
                        const std::vector<BoxButton>& buttons) = 0;
  // A short tone.
  virtual void SoundBeep() = 0;
};

// Entries the user types into.
class TextPrompts {
 public:
  virtual ~TextPrompts() = default;
  // The prompt's text over a one-line entry of at most maxLength characters
  // that starts with the buffer's text. True when accepted; the buffer then
  // holds the edited text. False on Esc. id names the prompt, for toolkits
  // that answer without a user.
  virtual bool PromptText(PromptId id, int x, int y, const std::string& prompt, std::string& buffer,
                          int maxLength) = 0;
  // A table under the title: a column of fixed labels headed labelHeading,
  // one editable text beside each under valueHeading, " Okay " and
  // "Cancel". True on Okay, with values as edited; false on Cancel or Esc
  // (values then unchanged). focusRow: the row whose value is to be edited
  // first. id names the table beside its texts.
  virtual bool EditTable(TableId /*id*/, const std::string& /*title*/, const std::string& /*labelHeading*/,
                         const std::string& /*valueHeading*/, const std::vector<std::string>& /*labels*/,
                         std::vector<std::string>& /*values*/, int /*focusRow*/) {
    return false;
  }
};

// Boxes without input shown during slow work.
class WaitBoxes {
 public:
  virtual ~WaitBoxes() = default;
  // A box without input for slow work; nested boxes close in reverse order.
  // id names the box beside its text, for toolkits that answer without a
  // user.
  virtual void OpenWaitBox(WaitId id, int x, int y, const std::string& text) = 0;
  // Shows how far the slow work behind the innermost wait box has come.
  virtual void UpdateWaitBox(int percent) = 0;
  virtual void CloseWaitBox() = 0;
  // A wait box for slow work the user may stop: it has a Cancel button (hot
  // key C), and Esc cancels as well. Closed by CloseWaitBox like the others.
  virtual void OpenCancellableWaitBox(WaitId id, int x, int y, const std::string& text) {
    OpenWaitBox(id, x, y, text);
  }
  // True once the user has cancelled the innermost wait box (opened with
  // OpenCancellableWaitBox); the toolkit looks at the user's input first.
  // The work asks often, and stays the only thing the user can act on.
  virtual bool WaitBoxCancelled() { return false; }
  // The cancelled work goes on a while to stop the proper way: the
  // innermost wait box says so at once in text (a terminal shows brief, a
  // line of its own, instead) and its bar starts again for the stopping.
  virtual void StopWaitBox(WaitId /*id*/, const std::string& /*text*/, const std::string& /*brief*/) {}
  // True once the user, after a cancel, insists on stopping at once (a
  // terminal's second interrupt); the editor's box waits for the stopping.
  virtual bool WaitBoxAbandoned() { return false; }
};

// Progress bars with a scale. A toolkit without them shows none: every
// handle is 0.
class ProgressMeters {
 public:
  virtual ~ProgressMeters() = default;
  // Returns a handle, 0 when no meter could be made; the other two calls
  // accept 0 and ignore it. The scale holds three labels separated by colons:
  // under the middle, the left end and the right end of the bar.
  virtual int OpenProgressMeter(MeterId /*id*/, int /*x*/, int /*y*/, const std::string& /*title*/,
                                const std::string& /*scale*/) {
    return 0;
  }
  virtual void UpdateProgressMeter(int /*handle*/, int /*percent*/) {}
  virtual void CloseProgressMeter(int /*handle*/) {}
};

// Forms described by data (platform/form.h).
class FormRunner {
 public:
  virtual ~FormRunner() = default;
  virtual void ShowForm(Form& form, int x, int y) = 0;
  // Runs the shown form from the field startField until an exit button is
  // chosen and returns its id; FormEscaped when the user pressed Esc. Tab
  // moves through the fields in the form's Tab order.
  virtual FieldId RunForm(Form& form, FieldId startField) = 0;
  virtual void HideForm(Form& form) = 0;
};

// The scrolling file picker: title, the names, 7 visible rows, a field with
// the selected name, " Okay " and "Cancel". A run starts from and leaves the
// first visible row and the selected index.
class FilePicker {
 public:
  virtual ~FilePicker() = default;
  virtual void ShowFilePicker(PickerId id, const std::string& title, const std::vector<std::string>& names) = 0;
  virtual PickerExit RunFilePicker(int& firstRow, int& selected) = 0;
  virtual void HideFilePicker() = 0;
};

// The enabled bits of the menu bar's entries, as the commands grey them out
// or in: the editor's window shows them at once; a program without a window
// keeps them in the bar, where the commands it runs look them up.
class MenuStates {
 public:
  virtual ~MenuStates() = default;
  // Flips a bar entry's enabled bit (and redraws it where the bar is shown).
  virtual void ToggleMenuBarEntry(MenuBar& bar, int entry) {
    MenuEntry& target = bar.entries.at(static_cast<std::size_t>(entry));
    target.enabled = !target.enabled;
  }
};

// The menu bar the user picks from, and what reaches the window while it
// waits: only where there is a window (the editor, and the tests that play
// its command loop).
class MenuBarRole {
 public:
  virtual ~MenuBarRole() = default;
  // Blocks until an enabled item (or an entry without pull-down) is chosen.
  virtual MenuChoice RunMenuBar(const MenuBar& bar) = 0;
  // The file dropped on the window since the last call, once; none by
  // default (a drop ends the menu bar's run without a choice).
  virtual std::optional<std::string> TakeDroppedFile() { return std::nullopt; }
};

// The system clipboard. A toolkit without one keeps nothing.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Puts the same content as plain text (text/plain) and as comma-separated
  // values (text/csv).
  virtual void SetClipboard(const std::string& /*plainText*/, const std::string& /*csvText*/) {}
  // The clipboard's plain text; empty when it holds none.
  virtual std::string ClipboardText() { return {}; }
};

// Every role the commands use, in one: what the editor's window, the
// command line and the test toolkits provide. The menu bar the user picks
// from (MenuBarRole) is apart: the command line has none.
class Toolkit : public MessageBoxes,
                public TextPrompts,
                public WaitBoxes,
                public ProgressMeters,
                public FormRunner,
                public FilePicker,
                public MenuStates,
                public Clipboard {};

// a x b / d with a 32-bit intermediate product, rounded half up.
int MulDivRound(int a, int b, int d);
