#include "support/answering_toolkit.h"

#include <algorithm>

#include "app/menu_table.h"

void AnsweringToolkit::ShowMessageBox(int, int, const std::string& title, const std::string& text) {
  boxes_.push_back(title + "|" + text);
}

int AnsweringToolkit::AskConfirmation(int, int, const std::string& title, const std::string& text) {
  boxes_.push_back(title + "|" + text);
  return answerConfirmation ? answerConfirmation(title, text) : 0;
}

int AnsweringToolkit::AskChoice(int, int, const std::string& title, const std::string& text,
                                const std::vector<BoxButton>& buttons) {
  boxes_.push_back(title + "|" + text);
  const int answer = answerChoice ? answerChoice(title, text) : -1;
  if (answer >= static_cast<int>(buttons.size())) Misuse("no such button in box " + title);
  return answer;
}

bool AnsweringToolkit::PromptText(int, int, const std::string& prompt, std::string& buffer, int maxLength) {
  if (static_cast<int>(buffer.size()) > maxLength) Misuse("prompt default longer than its field: " + prompt);
  const std::optional<std::string> typed = answerPrompt ? answerPrompt(prompt, buffer) : std::nullopt;
  if (!typed) return false;
  // The field holds at most maxLength characters; further keys are refused.
  buffer = typed->substr(0, static_cast<std::size_t>(std::max(maxLength, 0)));
  return true;
}

void AnsweringToolkit::OpenWaitBox(int, int, const std::string&) {
  ++openWaitBoxes_;
  waitBoxes_.emplace_back(false, -1);
}

void AnsweringToolkit::OpenCancellableWaitBox(int x, int y, const std::string& text) {
  OpenWaitBox(x, y, text);
  waitBoxes_.back().first = true;
}

bool AnsweringToolkit::WaitBoxCancelled() {
  if (waitBoxes_.empty()) Misuse("wait box asked for a cancel while none is open");
  if (waitBoxes_.empty() || !waitBoxes_.back().first) return false;
  return cancelWaitBox && cancelWaitBox(waitBoxes_.back().second);
}

bool AnsweringToolkit::WaitBoxAbandoned() {
  if (waitBoxes_.empty()) Misuse("wait box asked to stop at once while none is open");
  if (waitBoxes_.empty() || !waitBoxes_.back().first) return false;
  return abandonWaitBox && abandonWaitBox(waitBoxes_.back().second);
}

void AnsweringToolkit::UpdateWaitBox(int percent) {
  if (openWaitBoxes_ == 0) Misuse("wait box updated while none is open");
  if (percent < 0 || percent > 100) Misuse("wait box at " + std::to_string(percent) + "%");
  if (!waitBoxes_.empty()) waitBoxes_.back().second = percent;
}

void AnsweringToolkit::CloseWaitBox() {
  if (openWaitBoxes_ == 0) Misuse("wait box closed that was not open");
  else --openWaitBoxes_;
  if (!waitBoxes_.empty()) waitBoxes_.pop_back();
}

int AnsweringToolkit::OpenProgressMeter(int, int, const std::string&, const std::string&) {
  ++openMeters_;
  return nextMeter_++;
}

void AnsweringToolkit::UpdateProgressMeter(int, int percent) {
  if (percent < 0 || percent > 100) Misuse("meter at " + std::to_string(percent));
}

void AnsweringToolkit::CloseProgressMeter(int handle) {
  if (handle == 0) return;
  if (openMeters_ == 0) Misuse("meter closed that was not open");
  else --openMeters_;
}

void AnsweringToolkit::ShowForm(Form& form, int, int) {
  if (form.state.on.size() != form.description.fields.size() ||
      form.state.text.size() != form.description.fields.size()) {
    Misuse("form state does not match its fields: " + form.description.title);
  }
  ++openForms_;
}

int AnsweringToolkit::RunForm(Form& form, int startField) {
  if (openForms_ == 0) Misuse("form run without being shown: " + form.description.title);
  if (startField < 0 || startField >= static_cast<int>(form.description.fields.size())) {
    Misuse("form run from a field it does not have: " + form.description.title);
  }
  const auto run = formRuns.find(form.description.title);
  if (run != formRuns.end()) return run->second(form);
  return runOtherForm ? runOtherForm(form) : -1;
}

void AnsweringToolkit::HideForm(Form& form) {
  if (openForms_ == 0) Misuse("form hidden that was not shown: " + form.description.title);
  else --openForms_;
}

void AnsweringToolkit::ShowFilePicker(const std::string&, const std::vector<std::string>& names) {
  pickerNames_ = names;
  pickerShown_ = true;
}

PickerExit AnsweringToolkit::RunFilePicker(int& firstRow, int& selected) {
  if (!pickerShown_) Misuse("file picker run without being shown");
  return runPicker ? runPicker(pickerNames_, firstRow, selected) : PickerExit::Cancel;
}

void AnsweringToolkit::HideFilePicker() {
  if (!pickerShown_) Misuse("file picker hidden that was not shown");
  pickerShown_ = false;
}

MenuChoice AnsweringToolkit::RunMenuBar(const MenuBar&) { return ChoiceOf(MenuItemId::Quit); }

void AnsweringToolkit::ToggleMenuBarEntry(MenuBar& bar, int entry) { bar.entries.at(entry).flags ^= MenuEnabled; }
