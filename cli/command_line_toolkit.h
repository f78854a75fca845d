#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/toolkit.h"

// The command-line option an answer came from, for messages. Its text is
// held once however many answers share it: a pulse train's thousands of
// locations all come from one --transitions.
class AnswerSource {
 public:
  AnswerSource(std::string text = {}) : text_(std::make_shared<const std::string>(std::move(text))) {}
  AnswerSource(const char* text) : AnswerSource(std::string(text)) {}
  const std::string& Text() const { return *text_; }

 private:
  std::shared_ptr<const std::string> text_;
};

// What the user would type at one prompt: the prompt must be the one named
// prompt; source names the command-line option the answer came from,
// for messages. A text longer than the prompt's field is refused, as it
// could not have been typed, unless it is a path: a path on the command
// line is not bound by the width of a field on the screen.
struct PromptAnswer {
  PromptId prompt;
  std::string text;
  AnswerSource source;
  bool isPath = false;
};

// What the user would type into the rows of a table, in order; source
// names the command-line option they came from.
struct TableAnswer {
  std::vector<std::string> values;
  std::string source;
};

// One run of the form of that id: fields set by their ids (options and
// on/off fields turned on or off, texts of entries, refused when longer
// than their field), presses of its action button, and the exit button
// chosen at the end.
struct FormAnswer {
  FormId form;
  std::vector<std::pair<FieldId, bool>> switches;
  std::vector<std::pair<FieldId, std::string>> texts;
  int actionPresses = 0;
  FieldId exitButton = NoField;
  std::string source;
};

// A message box shown while boxes are held: its text on one line, and the
// option whose answer was used last before it.
struct HeldBox {
  std::string source;
  std::string message;

  // The message after its source, as a refusal names it.
  std::string Sourced() const { return source.empty() ? message : source + ": " + message; }
};

// The editor's toolkit without a user: every question is answered from the
// answers queued beforehand, in order, and nothing is ever asked. A question
// nobody answered, a prompt that is not the one expected, and a message box
// (unless boxes are held) go to `refuse` with a one-line message (the
// program prints it and ends). While boxes are held they are kept for the
// caller, who knows from the command's result whether they tell of success
// or failure; a refusal then reports the boxes held before it. While a
// cancellable wait box is open, SIGINT and SIGTERM cancel its work instead
// of ending the program. Boxes reported as success go to `report`, progress
// bars of slow work to `progress`, each unless it is empty. It has no menu
// bar to run (the menu bar's enabled bits stay in the bar, where the commands
// look them up) and no progress meters (the wait boxes show the progress).
class CommandLineToolkit : public Toolkit {
 public:
  using Sink = std::function<void(const std::string& text)>;
  CommandLineToolkit(Sink refuse, Sink report, Sink progress);

  void Answer(PromptAnswer answer) { prompts_.push_back(std::move(answer)); }
  void Answer(FormAnswer answer) { forms_.push_back(std::move(answer)); }
  void Answer(TableAnswer answer) { tables_.push_back(std::move(answer)); }
  // Answers the path prompt of the file chooser with the path and picks the
  // file of that name from the listing.
  void ChooseFile(const std::string& path, const std::string& source);
  // True when every queued answer was used.
  bool AllAnswered() const { return prompts_.empty() && forms_.empty() && picks_.empty() && tables_.empty(); }
  // Starts holding boxes; TakeHeldBoxes ends it and hands them over, or
  // ReportHeldBoxes shows them on `report`, as boxes that tell of success.
  void HoldBoxes() { holding_ = true; }
  std::vector<HeldBox> TakeHeldBoxes();
  void ReportHeldBoxes();

  void ShowMessageBox(BoxId id, int x, int y, const std::string& title, const std::string& text) override;
  int AskConfirmation(BoxId id, int x, int y, const std::string& title, const std::string& text) override;
  // Nobody is there to choose: refused.
  int AskChoice(BoxId id, int x, int y, const std::string& title, const std::string& text,
                const std::vector<BoxButton>& buttons) override;
  bool PromptText(PromptId id, int x, int y, const std::string& prompt, std::string& buffer, int maxLength) override;
  void OpenWaitBox(WaitId id, int x, int y, const std::string& text) override;
  void UpdateWaitBox(int percent) override;
  void CloseWaitBox() override;
  // SIGINT and SIGTERM cancel the work while this box is open.
  void OpenCancellableWaitBox(WaitId id, int x, int y, const std::string& text) override;
  bool WaitBoxCancelled() override;
  // Told each percentage a wait box's bar reaches (while set), quiet or not.
  std::function<void(int percent)> percentSink;
  // The brief text on a line of its own (unless quiet), and the bar, on a
  // terminal, starts again for the stopping.
  void StopWaitBox(WaitId id, const std::string& text, const std::string& brief) override;
  // After a second SIGINT or SIGTERM.
  bool WaitBoxAbandoned() override;
  // A wait of bounded length: on a terminal the text with the seconds left,
  // redrawn on one line; elsewhere the text once (unless quiet). Done ends
  // the line.
  void ShowCountdown(const std::string& text, int secondsLeft);
  void EndCountdown();
  // A line that tells of success, unless quiet.
  void Report(const std::string& text);
  void ShowForm(Form&, int, int) override {}
  FieldId RunForm(Form& form, FieldId startField) override;
  void HideForm(Form&) override {}
  void ShowFilePicker(PickerId id, const std::string& title, const std::vector<std::string>& names) override;
  PickerExit RunFilePicker(int& firstRow, int& selected) override;
  void HideFilePicker() override {}
  void SoundBeep() override {}
  // The clipboard holds what was put there, as plain text.
  void SetClipboard(const std::string& plainText, const std::string&) override { clipboard_ = plainText; }
  std::string ClipboardText() override { return clipboard_; }
  // Every row takes its value from the next table answer, which must have
  // one for each row.
  bool EditTable(TableId id, const std::string& title, const std::string& labelHeading,
                 const std::string& valueHeading, const std::vector<std::string>& labels,
                 std::vector<std::string>& values, int focusRow) override;

 private:
  void Refuse(const std::string& text);
  // The message for a box: its title and its lines on one line.
  std::string BoxMessage(const std::string& title, const std::string& text) const;

  Sink refuse_;
  Sink report_;
  Sink progress_;
  std::deque<PromptAnswer> prompts_;
  std::deque<FormAnswer> forms_;
  std::deque<TableAnswer> tables_;
  std::string clipboard_;
  std::deque<std::string> picks_;
  bool holding_ = false;
  std::vector<HeldBox> held_;
  std::vector<std::string> pickerNames_;
  // The option whose answer was used last, named in refusals.
  AnswerSource lastSource_;
  // The text of the wait box open now, and the percentage its bar shows
  // (-1: none yet).
  std::string waitText_;
  int barShown_ = -1;
  // The countdown shown now, empty when none.
  std::string countdown_;
  // For each wait box open, innermost last: whether it can be cancelled.
  std::vector<bool> waitBoxes_;
};

// A text's lines joined by single blanks, each line trimmed, control
// characters escaped (the texts of boxes carry the generator's replies).
std::string OneLine(const std::string& text);

// Writes "zep-cli: " and the message on standard error as one line, with its
// control characters escaped: messages name files and devices and quote
// what came from them.
void PrintMessage(const std::string& message);
