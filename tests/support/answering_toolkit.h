#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit.h"

// A toolkit that answers every interaction through handlers a test sets, and
// records what the user would have seen. Unlike ScriptedToolkit it does not
// expect an order: it suits tests that run many commands and check the
// outcome afterwards. Boxes and confirmations are recorded in Boxes() as
// "title|text"; open forms, wait boxes and progress meters are counted, so a
// test can see that a command left none of them behind.
class AnsweringToolkit : public Toolkit {
 public:
  // The text typed over the shown one, or nullopt for Esc. Default: Esc.
  std::function<std::optional<std::string>(const std::string& prompt, const std::string& shown)> answerPrompt;
  // 0 Okay, 1 Cancel, -1 Esc. Default: Okay.
  std::function<int(const std::string& title, const std::string& text)> answerConfirmation;
  // The number of the button chosen in a box with buttons, -1 for Esc.
  // Default: Esc.
  std::function<int(const std::string& title, const std::string& text)> answerChoice;
  // Plays one run of a form (by title) and returns the exit field or -1.
  std::map<std::string, std::function<int(Form&)>> formRuns;
  // Plays any form without a handler of its own; unset: Esc.
  std::function<int(Form&)> runOtherForm;
  // Plays one run of the file picker. Default: Cancel.
  std::function<PickerExit(const std::vector<std::string>& names, int& firstRow, int& selected)> runPicker;

  // Whether the user cancels the innermost cancellable wait box, asked each
  // time the work looks, with the percentage the box shows (-1: none yet).
  // Unset: never.
  std::function<bool(int percent)> cancelWaitBox;
  // Asked while a cancelled wait box stops its work, with the percentage
  // its bar shows: true when the user insists on stopping at once.
  std::function<bool(int percent)> abandonWaitBox;

  const std::vector<std::string>& Boxes() const { return boxes_; }
  void ClearBoxes() { boxes_.clear(); }
  int OpenForms() const { return openForms_; }
  int OpenWaitBoxes() const { return openWaitBoxes_; }
  int OpenMeters() const { return openMeters_; }
  // Interactions that broke the toolkit's contract (a form run that was not
  // shown, a default longer than its field, a box closed twice...).
  const std::vector<std::string>& Misuses() const { return misuses_; }

  void ShowMessageBox(int x, int y, const std::string& title, const std::string& text) override;
  int AskConfirmation(int x, int y, const std::string& title, const std::string& text) override;
  int AskChoice(int x, int y, const std::string& title, const std::string& text,
                const std::vector<BoxButton>& buttons) override;
  bool PromptText(int x, int y, const std::string& prompt, std::string& buffer, int maxLength) override;
  void OpenWaitBox(int x, int y, const std::string& text) override;
  void UpdateWaitBox(int percent) override;
  void CloseWaitBox() override;
  void OpenCancellableWaitBox(int x, int y, const std::string& text) override;
  bool WaitBoxCancelled() override;
  bool WaitBoxAbandoned() override;
  int OpenProgressMeter(int x, int y, const std::string& title, const std::string& scale) override;
  void UpdateProgressMeter(int handle, int percent) override;
  void CloseProgressMeter(int handle) override;
  void ShowForm(Form& form, int x, int y) override;
  int RunForm(Form& form, int startField) override;
  void HideForm(Form& form) override;
  void ShowFilePicker(const std::string& title, const std::vector<std::string>& names) override;
  PickerExit RunFilePicker(int& firstRow, int& selected) override;
  void HideFilePicker() override;
  // Menus are not run through this toolkit: File / Quit.
  MenuChoice RunMenuBar(const MenuBar& bar) override;
  void ToggleMenuBarEntry(MenuBar& bar, int entry) override;
  void SoundBeep() override {}

 private:
  void Misuse(const std::string& what) { misuses_.push_back(what); }

  std::vector<std::string> boxes_;
  std::vector<std::string> misuses_;
  std::vector<std::string> pickerNames_;
  bool pickerShown_ = false;
  int openForms_ = 0;
  int openWaitBoxes_ = 0;
  // For each wait box open, innermost last: whether it can be cancelled,
  // and the percentage it shows.
  std::vector<std::pair<bool, int>> waitBoxes_;
  int openMeters_ = 0;
  int nextMeter_ = 1;
};
