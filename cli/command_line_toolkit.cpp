/*
 * Stands in for the user at a terminal: answers queued beforehand are taken from the front as
 * prompts, forms, tables and file listings come up. Each kind has its own queue, so order matters
 * within a kind but not between kinds. Using a prompt, form or table answer records its option in
 * lastSource_, which later refusals and held boxes carry. Whatever cannot be answered goes through
 * Refuse, and the method then returns a failing value in case the refuse sink returns. Wait boxes
 * form a stack that decides whether interrupts cancel work, while barShown_ tells whether a drawn
 * bar still needs its line ended.
 */
#include "cli/command_line_toolkit.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "cli/interrupts.h"
#include "core/text_format.h"
#include "platform/control_text.h"
#include "files/file_selection.h"
#include "platform/form.h"

namespace {

constexpr int kBarWidth = 40;

// The form's field of that id, when it is of that kind (an on/off field
// counts as an option); null otherwise.
const FormField* FieldOfKind(const Form& form, FieldId id, FieldKind kind) {
  for (const FormField& field : form.description.fields) {
    const bool option =
        kind == FieldKind::Option && (field.kind == FieldKind::Option || field.kind == FieldKind::OnOff);
    // A field with the right id but another kind does not match, so a text meant for an option's
    // id ends as a refusal in RunForm.
    if (field.id == id && (option || field.kind == kind)) return &field;
  }
  return nullptr;
}

}  // namespace

std::string OneLine(const std::string& text) {
  std::string result;
  std::size_t start = 0;
  // The test is <= so that empty text still makes one pass; setting start to end + 1 after the
  // last line then ends the loop. " a \n\n b" gives "a b", as blank lines add nothing.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t");
    line = first == std::string::npos ? "" : line.substr(first, last - first + 1);
    if (!line.empty()) {
      if (!result.empty()) result += ' ';
      // Escaping comes after the split, or the line feeds that separate the lines could be escaped
      // too.
      result += EscapeControls(line);
    }
    start = end + 1;
  }
  return result;
}

void PrintMessage(const std::string& message) {
  std::fprintf(stderr, "zep-cli: %s\n", EscapeControls(message).c_str());
}

CommandLineToolkit::CommandLineToolkit(Sink refuse, Sink report, Sink progress)
    : refuse_(std::move(refuse)), report_(std::move(report)), progress_(std::move(progress)) {}

// Queues two answers that belong together: the full path for PromptText, exempt from the length
// limit, and the bare name for RunFilePicker to look up in the listing.
void CommandLineToolkit::ChooseFile(const std::string& path, const std::string& source) {
  Answer(PromptAnswer{PromptId::FilePattern, path, source, true});
  picks_.push_back(SplitPattern(path).namePattern);
}

void CommandLineToolkit::Refuse(const std::string& text) {
  // A drawn bar leaves the cursor on its line, so that line is ended before anything else is
  // written.
  if (progress_ && barShown_ >= 0) progress_("\n");
  barShown_ = -1;
  // The boxes held so far tell what led to the refusal; the refusal ends
  // the program, so they are written out before it.
  for (const HeldBox& box : TakeHeldBoxes()) PrintMessage(box.Sourced());
  // This sink is called without a test for emptiness, unlike report_ and progress_, so it must be
  // set.
  refuse_(HeldBox{lastSource_.Text(), text}.Sourced());
}

std::vector<HeldBox> CommandLineToolkit::TakeHeldBoxes() {
  holding_ = false;
  // The exchange leaves held_ empty, so a second call hands over nothing and no box is shown
  // twice.
  return std::exchange(held_, {});
}

void CommandLineToolkit::ReportHeldBoxes() {
  for (const HeldBox& box : TakeHeldBoxes()) {
    if (report_) report_("zep-cli: " + EscapeControls(box.message) + "\n");
  }
}

std::string CommandLineToolkit::BoxMessage(const std::string& title, const std::string& text) const {
  const std::string body = OneLine(text);
  return body.empty() ? OneLine(title) : OneLine(title) + " " + body;
}

void CommandLineToolkit::ShowMessageBox(BoxId, int, int, const std::string& title, const std::string& text) {
  if (holding_) {
    // The source is copied now, because later answers change lastSource_ before the box is shown.
    held_.push_back({lastSource_.Text(), BoxMessage(title, text)});
    return;
  }
  Refuse(BoxMessage(title, text));
}

// The only questions the commands ask are whether to overwrite a file and
// whether to drop unsaved edits: the command line has asked for that.
int CommandLineToolkit::AskConfirmation(BoxId, int, int, const std::string&, const std::string&) { return 0; }

int CommandLineToolkit::AskChoice(BoxId, int, int, const std::string& title, const std::string& text,
                                  const std::vector<BoxButton>&) {
  Refuse("no answer for the question \"" + BoxMessage(title, text) + "\"");
  return -1;
}

bool CommandLineToolkit::PromptText(PromptId id, int, int, const std::string& prompt, std::string& buffer, int maxLength) {
  // Only the front answer is looked at: one queued out of order is refused, not searched for
  // further back.
  if (prompts_.empty() || prompts_.front().prompt != id) {
    Refuse("no answer for the question \"" + OneLine(prompt) + "\"");
    return false;
  }
  const PromptAnswer answer = prompts_.front();
  prompts_.pop_front();
  // Set before the length check, so that a refusal there names the option of this answer, not of
  // the one before.
  lastSource_ = answer.source;
  if (!answer.isPath && static_cast<int>(answer.text.size()) > maxLength) {
    Refuse(Format("at most %d characters fit the editor's field", maxLength));
    return false;
  }
  buffer = answer.text;
  return true;
}

void CommandLineToolkit::OpenWaitBox(WaitId, int, int, const std::string& text) {
  waitText_ = OneLine(text);
  barShown_ = -1;
  waitBoxes_.push_back(false);
}

void CommandLineToolkit::OpenCancellableWaitBox(WaitId id, int x, int y, const std::string& text) {
  OpenWaitBox(id, x, y, text);
  // OpenWaitBox has just pushed false for this box; this turns that entry into a cancellable one.
  waitBoxes_.back() = true;
  CatchInterrupts();
}

bool CommandLineToolkit::WaitBoxCancelled() {
  // Only the innermost box counts: while a plain wait box is open over a cancellable one, an
  // interrupt is not reported as a cancellation.
  return !waitBoxes_.empty() && waitBoxes_.back() && InterruptSignal() != 0;
}

void CommandLineToolkit::StopWaitBox(WaitId, const std::string&, const std::string& brief) {
  if (progress_ && barShown_ >= 0) progress_("\n");
  // The box itself stays on the stack; only its bar and text start afresh, so CloseWaitBox is
  // still due.
  barShown_ = -1;
  Report("zep-cli: " + brief + "\n");
  waitText_ = "Stopping: the padding";
}

bool CommandLineToolkit::WaitBoxAbandoned() {
  return !waitBoxes_.empty() && waitBoxes_.back() && InterruptCount() >= 2;
}

void CommandLineToolkit::Report(const std::string& text) {
  if (report_) report_(text);
}

void CommandLineToolkit::ShowCountdown(const std::string& text, int secondsLeft) {
  if (progress_) {
    // The blank at the end wipes what a shorter number leaves behind: going from "10 s left" to "9
    // s left", it covers the old "t".
    progress_(Format("\rzep-cli: %s: %d s left ", text.c_str(), secondsLeft));
  } else if (countdown_ != text) {
    Report("zep-cli: " + text + Format(" (at most %d s)\n", secondsLeft));
  }
  // Remembered in both cases: without a progress sink it keeps the same text from being reported
  // again, and with one it tells EndCountdown that a line is open.
  countdown_ = text;
}

void CommandLineToolkit::EndCountdown() {
  if (progress_ && !countdown_.empty()) progress_("\n");
  countdown_.clear();
}

// The bar is drawn beside the wait box's text, on one line that is redrawn;
// slow work that reports no progress shows nothing.
void CommandLineToolkit::UpdateWaitBox(int percent) {
  // Keeps both string lengths below from going negative, which the cast would turn into a huge
  // size.
  percent = std::clamp(percent, 0, 100);
  if (percentSink) percentSink(percent);
  if (!progress_ || percent == barShown_) return;
  // Rounds down: 37 percent gives 37 * 40 / 100 = 14 marks and 26 blanks, and only 100 fills the
  // bar.
  const int filled = percent * kBarWidth / 100;
  progress_("\rzep-cli: " + waitText_ + " [" + std::string(static_cast<std::size_t>(filled), '#') +
          std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') + "] " + std::to_string(percent) + "%");
  barShown_ = percent;
}

void CommandLineToolkit::CloseWaitBox() {
  if (progress_ && barShown_ >= 0) progress_("\n");
  barShown_ = -1;
  if (waitBoxes_.empty()) return;
  const bool cancellable = waitBoxes_.back();
  waitBoxes_.pop_back();
  // Interrupts are released only when the last cancellable box closes; an outer one still open
  // keeps them caught.
  if (cancellable && std::find(waitBoxes_.begin(), waitBoxes_.end(), true) == waitBoxes_.end()) ReleaseInterrupts();
}

FieldId CommandLineToolkit::RunForm(Form& form, FieldId) {
  const std::string& title = form.description.title;
  if (forms_.empty() || forms_.front().form != form.description.id) {
    Refuse("no answer for the form \"" + OneLine(title) + "\"");
    return -1;
  }
  // A copy, since pop_front destroys the queued answer while its fields are still needed below.
  const FormAnswer answer = forms_.front();
  forms_.pop_front();
  lastSource_ = answer.source;
  const auto missing = [&](FieldId id) {
    Refuse(Format("the form \"%s\" has no field %d of that kind", OneLine(title).c_str(), id));
    return -1;
  };
  for (const auto& [id, on] : answer.switches) {
    if (FieldOfKind(form, id, FieldKind::Option) == nullptr) return missing(id);
    // Chosen only where the state differs from the one wanted, so an option that is already right
    // is left untouched.
    if (form.state.On(id) != on) ChooseOption(form, id);
  }
  for (const auto& [id, text] : answer.texts) {
    const FormField* field = FieldOfKind(form, id, FieldKind::TextEntry);
    if (field == nullptr) return missing(id);
    if (static_cast<int>(text.size()) > field->maxLength) {
      Refuse(Format("%s: at most %d characters fit the editor's field", OneLine(field->label).c_str(),
                    field->maxLength));
      return -1;
    }
    // Fields are set one by one, so a refusal further on leaves the earlier ones changed in the
    // form.
    form.state.SetText(id, text);
  }
  const std::vector<FormField>& fields = form.description.fields;
  const auto button =
      std::find_if(fields.begin(), fields.end(), [](const FormField& f) { return f.kind == FieldKind::ActionButton; });
  // Pressed after the switches and texts are in place, so that the action sees the answered
  // values.
  for (int i = 0; i < answer.actionPresses && button != fields.end() && form.action; ++i) form.action(button->id);
  if (FieldOfKind(form, answer.exitButton, FieldKind::ExitButton) == nullptr) return missing(answer.exitButton);
  return answer.exitButton;
}

bool CommandLineToolkit::EditTable(TableId, const std::string& title, const std::string&, const std::string&,
                                   const std::vector<std::string>&, std::vector<std::string>& values, int) {
  if (tables_.empty()) {
    Refuse("no answer for the table \"" + OneLine(title) + "\"");
    return false;
  }
  // The table's id is not compared: the next answer goes to whichever table is opened, and only
  // the row count is checked.
  TableAnswer answer = std::move(tables_.front());
  tables_.pop_front();
  lastSource_ = answer.source;
  if (answer.values.size() != values.size()) {
    Refuse(Format("%zu values for the table's %zu rows", answer.values.size(), values.size()));
    return false;
  }
  values = std::move(answer.values);
  return true;
}

void CommandLineToolkit::ShowFilePicker(PickerId, const std::string&, const std::vector<std::string>& names) {
  pickerNames_ = names;
}

PickerExit CommandLineToolkit::RunFilePicker(int& firstRow, int& selected) {
  const std::string wanted = picks_.empty() ? std::string() : picks_.front();
  if (!picks_.empty()) picks_.pop_front();
  const auto found = std::find(pickerNames_.begin(), pickerNames_.end(), wanted);
  if (wanted.empty() || found == pickerNames_.end()) {
    Refuse("no such file");
    return PickerExit::Cancel;
  }
  selected = static_cast<int>(found - pickerNames_.begin());
  // The listing is scrolled so that the picked file is its top row.
  firstRow = selected;
  return PickerExit::Okay;
}
