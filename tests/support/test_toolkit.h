#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit.h"

// What the test toolkits share: every role of the toolkit and the menu bar,
// with the bookkeeping a test looks at afterwards. Wait boxes, progress
// meters, shown forms and the file picker are counted and checked against
// the toolkit's contract (a box closed that was not open, a form run that
// was not shown, a default longer than its field...: Misuse); percentages
// are passed on as they come; a wait box or meter whose text is not its
// name's in the catalogue is a Misuse. Each
// interaction is written to Log(): "wait open TEXT", "wait NN%", "wait
// close", "meter open TITLE|SCALE", "meter NN", "meter close", "show form
// TITLE", "hide form TITLE", "show picker TITLE", "hide picker TITLE",
// "clipboard set", "beep". What the user answers (boxes, prompts, tables,
// the menu bar, a run of a form or of the picker) is the derived toolkit's.
// The Log() line of the wait box or meter of that name, as opened.
std::string WaitOpenLine(WaitId id);
std::string MeterOpenLine(MeterId id);

class TestToolkit : public Toolkit, public MenuBarRole {
 public:
  // Whether the user cancels the innermost cancellable wait box, asked each
  // time the work looks, with the percentage the box shows (-1: none yet).
  // Unset: never.
  std::function<bool(int percent)> cancelWaitBox;
  // Asked while a cancelled wait box stops its work, with the percentage
  // its bar shows: true when the user insists on stopping at once.
  std::function<bool(int percent)> abandonWaitBox;

  // The system clipboard: what SetClipboard put there, and the plain text
  // ClipboardText gives.
  std::string clipboardText;
  std::string clipboardCsv;

  const std::vector<std::string>& Log() const { return log_; }
  // Forms shown and not hidden, wait boxes and progress meters open now.
  int OpenForms() const { return openForms_; }
  int OpenWaitBoxes() const { return static_cast<int>(waitBoxes_.size()); }
  int OpenMeters() const { return openMeters_; }

  // Checks the default against the field, then types what AnswerPrompt
  // gives; the field holds at most maxLength characters.
  bool PromptText(PromptId id, int x, int y, const std::string& prompt, std::string& buffer, int maxLength) override;
  void OpenWaitBox(WaitId id, int x, int y, const std::string& text) override;
  void OpenCancellableWaitBox(WaitId id, int x, int y, const std::string& text) override;
  void UpdateWaitBox(int percent) override;
  void CloseWaitBox() override;
  bool WaitBoxCancelled() override;
  bool WaitBoxAbandoned() override;
  int OpenProgressMeter(MeterId id, int x, int y, const std::string& title, const std::string& scale) override;
  void UpdateProgressMeter(int handle, int percent) override;
  void CloseProgressMeter(int handle) override;
  void ShowForm(Form& form, int x, int y) override;
  // Checks that the form is shown and has the start field, then PlayForm.
  FieldId RunForm(Form& form, FieldId startField) override;
  void HideForm(Form& form) override;
  void ShowFilePicker(PickerId id, const std::string& title, const std::vector<std::string>& names) override;
  // Checks that the picker is shown, then PlayPicker.
  PickerExit RunFilePicker(int& firstRow, int& selected) override;
  void HideFilePicker() override;
  void SoundBeep() override { log_.push_back("beep"); }
  void SetClipboard(const std::string& plainText, const std::string& csvText) override;
  std::string ClipboardText() override { return clipboardText; }

 protected:
  // An interaction that broke the toolkit's contract.
  virtual void Misuse(const std::string& what) = 0;
  // What the user types over the shown text at this prompt; nullopt: Esc.
  virtual std::optional<std::string> AnswerPrompt(PromptId id, int x, int y, const std::string& prompt,
                                                  const std::string& shown) = 0;
  // One run of a shown form: the id of the exit field, or FormEscaped.
  virtual int PlayForm(Form& form) = 0;
  // One run of the shown picker over these names.
  virtual PickerExit PlayPicker(PickerId id, const std::string& title, const std::vector<std::string>& names,
                                int& firstRow, int& selected) = 0;
  void Record(std::string line) { log_.push_back(std::move(line)); }

 private:
  std::vector<std::string> log_;
  // For each wait box open, innermost last: whether it can be cancelled,
  // and the percentage it shows.
  std::vector<std::pair<bool, int>> waitBoxes_;
  int openForms_ = 0;
  int openMeters_ = 0;
  int nextMeter_ = 1;
  bool pickerShown_ = false;
  PickerId pickerId_ = PickerId::Files;
  std::string pickerTitle_;
  std::vector<std::string> pickerNames_;
};
