#include "support/test_toolkit.h"

#include <algorithm>

#include "core/text_catalogue.h"

bool TestToolkit::PromptText(PromptId id, int x, int y, const std::string& prompt, std::string& buffer, int maxLength) {
  if (static_cast<int>(buffer.size()) > maxLength) Misuse("prompt default longer than its field: " + prompt);
  const std::optional<std::string> typed = AnswerPrompt(id, x, y, prompt, buffer);
  if (!typed) return false;
  // The field holds at most maxLength characters; further keys are refused.
  buffer = typed->substr(0, static_cast<std::size_t>(std::max(maxLength, 0)));
  return true;
}

std::string WaitOpenLine(WaitId id) { return std::string("wait open ") + WaitText(id); }

std::string MeterOpenLine(MeterId id) {
  const MeterText meter = CatalogueMeter(id);
  return std::string("meter open ") + meter.title + "|" + meter.scale;
}

void TestToolkit::OpenWaitBox(WaitId id, int, int, const std::string& text) {
  if (id != WaitId::Unnamed && text != WaitText(id)) Misuse("wait box text not its name's: " + text);
  waitBoxes_.emplace_back(false, -1);
  log_.push_back("wait open " + text);
}

void TestToolkit::OpenCancellableWaitBox(WaitId id, int x, int y, const std::string& text) {
  OpenWaitBox(id, x, y, text);
  waitBoxes_.back().first = true;
}

void TestToolkit::UpdateWaitBox(int percent) {
  log_.push_back("wait " + std::to_string(percent) + "%");
  if (waitBoxes_.empty()) Misuse("wait box updated while none is open");
  if (!waitBoxes_.empty()) waitBoxes_.back().second = percent;
}

void TestToolkit::CloseWaitBox() {
  log_.push_back("wait close");
  if (waitBoxes_.empty()) Misuse("wait box closed that was not open");
  else waitBoxes_.pop_back();
}

bool TestToolkit::WaitBoxCancelled() {
  if (waitBoxes_.empty()) Misuse("wait box asked for a cancel while none is open");
  if (waitBoxes_.empty() || !waitBoxes_.back().first) return false;
  return cancelWaitBox && cancelWaitBox(waitBoxes_.back().second);
}

bool TestToolkit::WaitBoxAbandoned() {
  if (waitBoxes_.empty()) Misuse("wait box asked to stop at once while none is open");
  if (waitBoxes_.empty() || !waitBoxes_.back().first) return false;
  return abandonWaitBox && abandonWaitBox(waitBoxes_.back().second);
}

int TestToolkit::OpenProgressMeter(MeterId id, int, int, const std::string& title, const std::string& scale) {
  const MeterText named = CatalogueMeter(id);
  if (id != MeterId::Unnamed && (title != named.title || scale != named.scale)) {
    Misuse("meter texts not its name's: " + title + "|" + scale);
  }
  log_.push_back("meter open " + title + "|" + scale);
  ++openMeters_;
  return nextMeter_++;
}

void TestToolkit::UpdateProgressMeter(int, int percent) {
  log_.push_back("meter " + std::to_string(percent));
}

void TestToolkit::CloseProgressMeter(int handle) {
  log_.push_back("meter close");
  if (handle == 0) return;
  if (openMeters_ == 0) Misuse("meter closed that was not open");
  else --openMeters_;
}

void TestToolkit::ShowForm(Form& form, int, int) {
  log_.push_back("show form " + form.description.title);
  for (const FormField& field : form.description.fields) {
    if (!form.state.Has(field.id)) Misuse("form state does not match its fields: " + form.description.title);
  }
  ++openForms_;
}

FieldId TestToolkit::RunForm(Form& form, FieldId startField) {
  if (openForms_ == 0) Misuse("form run without being shown: " + form.description.title);
  if (!form.state.Has(startField)) Misuse("form run from a field it does not have: " + form.description.title);
  return PlayForm(form);
}

void TestToolkit::HideForm(Form& form) {
  log_.push_back("hide form " + form.description.title);
  if (openForms_ == 0) Misuse("form hidden that was not shown: " + form.description.title);
  else --openForms_;
}

void TestToolkit::ShowFilePicker(PickerId id, const std::string& title, const std::vector<std::string>& names) {
  log_.push_back("show picker " + title);
  pickerId_ = id;
  pickerTitle_ = title;
  pickerNames_ = names;
  pickerShown_ = true;
}

PickerExit TestToolkit::RunFilePicker(int& firstRow, int& selected) {
  if (!pickerShown_) Misuse("file picker run without being shown");
  return PlayPicker(pickerId_, pickerTitle_, pickerNames_, firstRow, selected);
}

void TestToolkit::HideFilePicker() {
  log_.push_back("hide picker " + pickerTitle_);
  if (!pickerShown_) Misuse("file picker hidden that was not shown");
  pickerShown_ = false;
}

void TestToolkit::SetClipboard(const std::string& plainText, const std::string& csvText) {
  log_.push_back("clipboard set");
  clipboardText = plainText;
  clipboardCsv = csvText;
}
