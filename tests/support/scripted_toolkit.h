#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/menu_table.h"
#include "core/text_catalogue.h"
#include "support/test_toolkit.h"

// A toolkit for tests that expects each interaction in order and answers it.
// Anything unexpected, out of order or left over at the end fails the test,
// as does a misuse of the toolkit. Wait boxes and progress meters are not
// scripted; they are recorded in Log() (support/test_toolkit.h), as are the
// scripted interactions.
class ScriptedToolkit : public TestToolkit {
 public:
  ~ScriptedToolkit() override;

  // This prompt, with its name and text, at (x, y); typed: what the user
  // types over the default before pressing Enter; nullopt: the user presses
  // Esc.
  ScriptedToolkit& ExpectPrompt(const Prompt& prompt, std::optional<std::string> typed, int x = -1, int y = -1);
  ScriptedToolkit& ExpectPrompt(PromptId prompt, std::optional<std::string> typed, int x = -1, int y = -1) {
    return ExpectPrompt(PromptOf(prompt), std::move(typed), x, y);
  }
  // A prompt accepted with Enter as it stands; default is the text it must show.
  ScriptedToolkit& ExpectPromptKept(const Prompt& prompt, const std::string& shownText, int x = -1, int y = -1);
  ScriptedToolkit& ExpectPromptKept(PromptId prompt, const std::string& shownText, int x = -1, int y = -1) {
    return ExpectPromptKept(PromptOf(prompt), shownText, x, y);
  }
  // A box as BoxOf makes it (or as the catalogue holds it): its id, title
  // and text are checked.
  ScriptedToolkit& ExpectBox(const BoxContent& box, int x = -1, int y = -1);
  ScriptedToolkit& ExpectBox(BoxId id, int x = -1, int y = -1) { return ExpectBox(BoxOf(id), x, y); }
  // A confirmation, checked likewise; answer: 0 Okay, 1 Cancel, -1 Esc.
  ScriptedToolkit& ExpectConfirm(const BoxContent& box, int answer, int x = -1, int y = -1);
  ScriptedToolkit& ExpectConfirm(BoxId id, int answer, int x = -1, int y = -1) {
    return ExpectConfirm(BoxOf(id), answer, x, y);
  }
  // A choice as BoxOf makes it: its id, title, text and its buttons (texts
  // and hot keys) from the catalogue are checked; answer: the number of the
  // button chosen, -1 Esc.
  ScriptedToolkit& ExpectChoice(const BoxContent& box, int answer, int x = -1, int y = -1);
  ScriptedToolkit& ExpectChoice(BoxId id, int answer, int x = -1, int y = -1) {
    return ExpectChoice(BoxOf(id), answer, x, y);
  }
  // One run of the form of that name, with its title: the handler plays the
  // user (choose options with ChooseOption, set texts, call form.action) and
  // returns the number of the exit field or -1 for Esc.
  ScriptedToolkit& ExpectForm(FormId form, std::function<int(Form&)> run);
  // One run of the file picker over the files matching a pattern, with the
  // pattern as its title; the handler sees the names and sets the selection.
  ScriptedToolkit& ExpectPicker(
      const std::string& pattern,
      std::function<PickerExit(const std::vector<std::string>& names, int& firstRow, int& selected)> run);
  // One run of the picker of that name, with its catalogue title.
  ScriptedToolkit& ExpectPicker(
      PickerId id, std::function<PickerExit(const std::vector<std::string>& names, int& firstRow, int& selected)> run);
  // A pick from the menu bar; fails when the entry or item is disabled.
  ScriptedToolkit& ExpectMenu(MenuItemId id);
  // File / Quit, to end a test's command loop whatever the waveform: its
  // unsaved-changes box, where one comes next, is answered with Discard.
  ScriptedToolkit& ExpectQuitDiscarding();
  // One run of the table of that name, with its title and headings: the
  // handler sees the labels and the row to edit first, edits the values and
  // returns true for Okay, false for Cancel.
  ScriptedToolkit& ExpectTable(
      TableId table,
      std::function<bool(const std::vector<std::string>& labels, std::vector<std::string>& values, int focusRow)>
          run);

  // Fails the test for every expectation not yet met, and forgets them.
  void VerifyDone();
  bool Done() const { return expected_.empty(); }

  void ShowMessageBox(BoxId id, int x, int y, const std::string& title, const std::string& text) override;
  int AskConfirmation(BoxId id, int x, int y, const std::string& title, const std::string& text) override;
  int AskChoice(BoxId id, int x, int y, const std::string& title, const std::string& text,
                const std::vector<BoxButton>& buttons) override;
  MenuChoice RunMenuBar(const MenuBar& bar) override;
  bool EditTable(TableId id, const std::string& title, const std::string& labelHeading,
                 const std::string& valueHeading, const std::vector<std::string>& labels,
                 std::vector<std::string>& values, int focusRow) override;

 protected:
  void Misuse(const std::string& what) override;
  std::optional<std::string> AnswerPrompt(PromptId id, int x, int y, const std::string& prompt,
                                          const std::string& shown) override;
  int PlayForm(Form& form) override;
  PickerExit PlayPicker(PickerId id, const std::string& title, const std::vector<std::string>& names,
                        int& firstRow, int& selected) override;

 private:
  enum class Kind { Prompt, Box, Confirm, Form, Picker, Menu, Table, Choice };
  struct Expectation {
    Kind kind = Kind::Box;
    std::string title;  // prompt text, box title or form title
    PromptId prompt = PromptId::PointCount;
    FormId form = FormId::Unnamed;
    TableId table = TableId::Points;
    BoxId box = BoxId::Unnamed;
    PickerId picker = PickerId::Files;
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
  ScriptedToolkit& ExpectPicker(
      PickerId id, const std::string& title,
      std::function<PickerExit(const std::vector<std::string>& names, int& firstRow, int& selected)> run);
  // The next expectation when it is of this kind; fails the test otherwise.
  std::optional<Expectation> Next(Kind kind, const std::string& what);

  std::deque<Expectation> expected_;
  // The last menu pick was File / Quit ending a loop: an unsaved-changes
  // box now is answered with Discard.
  bool discardUnsaved_ = false;
  // A menu bar run found nothing expected: File / Quit, with Discard.
  bool astray_ = false;
};
