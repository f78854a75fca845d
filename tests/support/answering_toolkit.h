#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/text_catalogue.h"
#include "support/test_toolkit.h"

// A toolkit that answers every interaction through handlers a test sets, and
// records what the user would have seen. Unlike ScriptedToolkit it does not
// expect an order: it suits tests that run many commands and check the
// outcome afterwards. Boxes and confirmations are recorded in Boxes() as
// "title|text", and with their names in ShownBoxes(); open forms, wait boxes and progress meters are counted
// (support/test_toolkit.h), so a test can see that a command left none of
// them behind.
class AnsweringToolkit : public TestToolkit {
 public:
  // The text typed over the shown one at the prompt of that name and text,
  // or nullopt for Esc. Default: Esc.
  std::function<std::optional<std::string>(PromptId id, const std::string& prompt, const std::string& shown)>
      answerPrompt;
  // 0 Okay, 1 Cancel, -1 Esc. Default: Okay.
  std::function<int(const std::string& title, const std::string& text)> answerConfirmation;
  // The number of the button chosen in a box with buttons, -1 for Esc.
  // Default: Esc.
  std::function<int(const std::string& title, const std::string& text)> answerChoice;
  // Plays one run of a form (by name) and returns the exit field or -1.
  std::map<FormId, std::function<int(Form&)>> formRuns;
  // Plays any form without a handler of its own; unset: Esc.
  std::function<int(Form&)> runOtherForm;
  // Plays one run of the file picker. Default: Cancel.
  std::function<PickerExit(const std::vector<std::string>& names, int& firstRow, int& selected)> runPicker;

  const std::vector<std::string>& Boxes() const { return boxes_; }
  const std::vector<BoxContent>& ShownBoxes() const { return shown_; }
  void ClearBoxes() {
    boxes_.clear();
    shown_.clear();
  }
  // Interactions that broke the toolkit's contract (a form run that was not
  // shown, a default longer than its field, a box closed twice...).
  const std::vector<std::string>& Misuses() const { return misuses_; }

  void ShowMessageBox(BoxId id, int x, int y, const std::string& title, const std::string& text) override;
  int AskConfirmation(BoxId id, int x, int y, const std::string& title, const std::string& text) override;
  int AskChoice(BoxId id, int x, int y, const std::string& title, const std::string& text,
                const std::vector<BoxButton>& buttons) override;
  // Percentages outside 0..100 are misuses.
  void UpdateWaitBox(int percent) override;
  void UpdateProgressMeter(int handle, int percent) override;
  // Menus are not run through this toolkit: File / Quit.
  MenuChoice RunMenuBar(const MenuBar& bar) override;

 protected:
  void Misuse(const std::string& what) override { misuses_.push_back(what); }
  std::optional<std::string> AnswerPrompt(PromptId id, int x, int y, const std::string& prompt,
                                          const std::string& shown) override;
  int PlayForm(Form& form) override;
  PickerExit PlayPicker(PickerId id, const std::string& title, const std::vector<std::string>& names,
                        int& firstRow, int& selected) override;

 private:
  void Record(BoxId id, const std::string& title, const std::string& text);

  std::vector<std::string> boxes_;
  std::vector<BoxContent> shown_;
  std::vector<std::string> misuses_;
};
