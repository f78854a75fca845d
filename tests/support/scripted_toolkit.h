#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/menu_table.h"
#include "platform/toolkit.h"

// A toolkit for tests that expects each interaction in order and answers it.
// Anything unexpected, out of order or left over at the end fails the test.
// Wait boxes and progress meters are not scripted; they are recorded in
// Log() ("wait open TEXT", "wait NN%", "wait close", "meter open TITLE|SCALE",
// "meter NN", "meter close"), as are the scripted interactions.
class ScriptedToolkit : public Toolkit {
 public:
  ~ScriptedToolkit() override;

  // A prompt with this text at (x, y); typed: what the user types over the
  // default before pressing Enter; nullopt: the user presses Esc.
  ScriptedToolkit& ExpectPrompt(const std::string& prompt, std::optional<std::string> typed,
                                int x = -1, int y = -1);
  // A prompt accepted with Enter as it stands; default is the text it must show.
  ScriptedToolkit& ExpectPromptKept(const std::string& prompt, const std::string& shownText,
                                    int x = -1, int y = -1);
  ScriptedToolkit& ExpectBox(const std::string& title, const std::string& text, int x = -1, int y = -1);
  // answer: 0 Okay, 1 Cancel, -1 Esc.
  ScriptedToolkit& ExpectConfirm(const std::string& title, const std::string& text, int answer,
                                 int x = -1, int y = -1);
  // A box with these buttons (texts and hot keys); answer: the number of
  // the button chosen, -1 Esc.
  ScriptedToolkit& ExpectChoice(const std::string& title, const std::string& text,
                                std::vector<BoxButton> buttons, int answer);
  // One run of a form with this title: the handler plays the user (choose
  // options with ChooseOption, set texts, call form.action) and returns the
  // number of the exit field or -1 for Esc.
  ScriptedToolkit& ExpectForm(const std::string& title, std::function<int(Form&)> run);
  // One run of the file picker with this title; the handler sees the names
  // and sets the selection.
  ScriptedToolkit& ExpectPicker(
      const std::string& title,
      std::function<PickerExit(const std::vector<std::string>& names, int& firstRow, int& selected)> run);
  // A pick from the menu bar; fails when the entry or item is disabled.
  ScriptedToolkit& ExpectMenu(MenuItemId id);
  // File / Quit, to end a test's command loop whatever the waveform: its
  // "Unsaved changes" box, where one comes next, is answered with Discard.
  ScriptedToolkit& ExpectQuitDiscarding();
  // One run of a table with this title: the handler sees the labels and the
  // row to edit first, edits the values and returns true for Okay, false
  // for Cancel.
  ScriptedToolkit& ExpectTable(
      const std::string& title,
      std::function<bool(const std::vector<std::string>& labels, std::vector<std::string>& values, int focusRow)>
          run);

  // The system clipboard: what SetClipboard put there, and the plain text
  // ClipboardText gives.
  std::string clipboardText;
  std::string clipboardCsv;

  // Fails the test for every expectation not yet met, and forgets them.
  void VerifyDone();
  bool Done() const { return expected_.empty(); }
  const std::vector<std::string>& Log() const { return log_; }
  // Forms shown and not hidden, and wait boxes open now.
  int OpenForms() const { return openForms_; }
  int OpenWaitBoxes() const { return openWaitBoxes_; }

  void ShowMessageBox(int x, int y, const std::string& title, const std::string& text) override;
  int AskConfirmation(int x, int y, const std::string& title, const std::string& text) override;
  int AskChoice(int x, int y, const std::string& title, const std::string& text,
                const std::vector<BoxButton>& buttons) override;
  bool PromptText(int x, int y, const std::string& prompt, std::string& buffer, int maxLength) override;
  void OpenWaitBox(int x, int y, const std::string& text) override;
  void UpdateWaitBox(int percent) override;
  void CloseWaitBox() override;
  int OpenProgressMeter(int x, int y, const std::string& title, const std::string& scale) override;
  void UpdateProgressMeter(int handle, int percent) override;
  void CloseProgressMeter(int handle) override;
  void ShowForm(Form& form, int x, int y) override;
  int RunForm(Form& form, int startField) override;
  void HideForm(Form& form) override;
  void ShowFilePicker(const std::string& title, const std::vector<std::string>& names) override;
  PickerExit RunFilePicker(int& firstRow, int& selected) override;
  void HideFilePicker() override;
  MenuChoice RunMenuBar(const MenuBar& bar) override;
  void ToggleMenuBarEntry(MenuBar& bar, int entry) override;
  void SoundBeep() override;
  void SetClipboard(const std::string& plainText, const std::string& csvText) override;
  std::string ClipboardText() override { return clipboardText; }
  bool EditTable(const std::string& title, const std::string& labelHeading, const std::string& valueHeading,
                 const std::vector<std::string>& labels, std::vector<std::string>& values, int focusRow) override;

 private:
  enum class Kind { Prompt, Box, Confirm, Form, Picker, Menu, Table, Choice };
  struct Expectation {
    Kind kind = Kind::Box;
    std::string title;  // prompt text, box title or form title
    std::string text;
    int x = -1;
    int y = -1;
    std::optional<std::string> typed;
    bool keep = false;
    int answer = 0;
    bool discardUnsaved = false;
    std::vector<BoxButton> buttons;
    std::function<int(Form&)> runForm;
    std::function<PickerExit(const std::vector<std::string>&, int&, int&)> runPicker;
    std::function<bool(const std::vector<std::string>&, std::vector<std::string>&, int)> runTable;
  };
  // The next expectation when it is of this kind; fails the test otherwise.
  std::optional<Expectation> Next(Kind kind, const std::string& what);

  std::deque<Expectation> expected_;
  std::vector<std::string> log_;
  std::string pickerTitle_;
  std::vector<std::string> pickerNames_;
  int openForms_ = 0;
  int openWaitBoxes_ = 0;
  int nextMeter_ = 1;
  // The last menu pick was File / Quit ending a loop: an "Unsaved changes"
  // box now is answered with Discard.
  bool discardUnsaved_ = false;
  // A menu bar run found nothing expected: File / Quit, with Discard.
  bool astray_ = false;
};
