#include "support/answering_toolkit.h"

#include "app/menu_table.h"

void AnsweringToolkit::Record(BoxId id, const std::string& title, const std::string& text) {
  boxes_.push_back(title + "|" + text);
  shown_.push_back({id, title, text});
}

void AnsweringToolkit::ShowMessageBox(BoxId id, int, int, const std::string& title, const std::string& text) {
  Record(id, title, text);
}

int AnsweringToolkit::AskConfirmation(BoxId id, int, int, const std::string& title, const std::string& text) {
  Record(id, title, text);
  return answerConfirmation ? answerConfirmation(title, text) : 0;
}

int AnsweringToolkit::AskChoice(BoxId id, int, int, const std::string& title, const std::string& text,
                                const std::vector<BoxButton>& buttons) {
  Record(id, title, text);
  const int answer = answerChoice ? answerChoice(title, text) : -1;
  if (answer >= static_cast<int>(buttons.size())) Misuse("no such button in box " + title);
  return answer;
}

void AnsweringToolkit::UpdateWaitBox(int percent) {
  if (percent < 0 || percent > 100) Misuse("wait box at " + std::to_string(percent) + "%");
  TestToolkit::UpdateWaitBox(percent);
}

void AnsweringToolkit::UpdateProgressMeter(int handle, int percent) {
  // Not logged: the benchmarks run whole commands through this toolkit, and
  // a line for each step of a meter would be most of what they measure.
  (void)handle;
  if (percent < 0 || percent > 100) Misuse("meter at " + std::to_string(percent));
}

std::optional<std::string> AnsweringToolkit::AnswerPrompt(PromptId id, int, int, const std::string& prompt,
                                                          const std::string& shown) {
  return answerPrompt ? answerPrompt(id, prompt, shown) : std::nullopt;
}

int AnsweringToolkit::PlayForm(Form& form) {
  const auto run = formRuns.find(form.description.id);
  if (run != formRuns.end()) return run->second(form);
  return runOtherForm ? runOtherForm(form) : -1;
}

PickerExit AnsweringToolkit::PlayPicker(PickerId, const std::string&, const std::vector<std::string>& names, int& firstRow,
                                        int& selected) {
  return runPicker ? runPicker(names, firstRow, selected) : PickerExit::Cancel;
}

MenuChoice AnsweringToolkit::RunMenuBar(const MenuBar&) { return ChoiceOf(MenuItemId::Quit); }
