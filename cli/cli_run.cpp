#include "cli/cli_run.h"

#include <unistd.h>

#include <cstdio>

#include "app/command_loop.h"
#include "cli/interrupts.h"
#include "core/text_format.h"
#include "display/view_scale.h"
#include "files/csv_file.h"

namespace {

// How long the line may take beyond its wire time to take what is owed.
constexpr int kOwedGraceSeconds = 10;

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void Report(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

FailureHandler failureHandler = nullptr;

}  // namespace

void SetFailureHandler(FailureHandler handler) { failureHandler = handler; }

void Fail(const std::string& message) {
  if (failureHandler != nullptr) failureHandler(message, false);
  std::fflush(stdout);
  PrintMessage(message);
  throw CliExit{InterruptExitCode()};
}

std::function<void(Session&)> MenuCommand(MenuItemId id, bool evenIfGreyed) {
  return [id, evenIfGreyed](Session& session) {
    // The menu as the editor would show it now: a command it greys out is
    // not run.
    UpdateMenuStates(session);
    const MenuPosition at = PositionOf(id);
    const MenuEntry& entry = session.shell.menuBar.entries.at(static_cast<std::size_t>(at.menu));
    const MenuItem* item = at.item < 0 ? nullptr : &entry.items.at(static_cast<std::size_t>(at.item));
    if (!evenIfGreyed && (!entry.enabled || (item != nullptr && !item->enabled))) {
      const std::string name = Trimmed(entry.text) + (item == nullptr ? "" : " / " + Trimmed(item->text));
      Fail("the editor has " + name + " greyed out now");
    }
    DispatchCommand(session, at.menu, at.item);
  };
}

int ExitCodeOf(const LinkResult& result) { return result.Ok() ? 0 : InterruptExitCode(); }

// Progress bars redraw one line with carriage returns: only a terminal shows
// that as a bar, a log file would collect every step of it.
CliRun::CliRun(bool quiet) : CliRun(quiet, kUnseenWidth, kUnseenHeight, nullptr) {}

CliRun::CliRun(bool quiet, int width, int height, TextRenderer& text) : CliRun(quiet, width, height, &text) {}

CliRun::CliRun(bool quiet, int width, int height, TextRenderer* text)
    : toolkit(Fail, quiet ? CommandLineToolkit::Sink() : CommandLineToolkit::Sink(Report),
              quiet || isatty(STDERR_FILENO) == 0 ? CommandLineToolkit::Sink() : CommandLineToolkit::Sink(Report)),
      canvas(0, 0, Colour::White),
      blank(width, height, Colour::White),
      session(toolkit, text != nullptr ? static_cast<Graphics&>(canvas) : blank, os) {
  session.serial = &serial;
  session.ni488 = &ni488;
  session.visa = &visa;
  session.records = &records;
  session.tracksEdits = false;
  if (text != nullptr) {
    canvas.SetTextRenderer(text);
    // Texts and lines as the editor draws a plot of this size.
    FitCanvas(canvas, width, height);
  }
  StartUp(session);
}

void CliRun::Run(const Step& step) {
  for (const PromptAnswer& answer : step.prompts) toolkit.Answer(answer);
  for (const FormAnswer& answer : step.forms) toolkit.Answer(answer);
  for (const TableAnswer& answer : step.tables) toolkit.Answer(answer);
  if (!step.chosenFile.empty()) toolkit.ChooseFile(step.chosenFile, step.chosenFile);
  if (!step.clipboardFile.empty()) {
    const CsvFileText file = ReadCsvFile(os, step.clipboardFile);
    if (!file.error.empty()) Fail(step.clipboardFile + ": " + file.error);
    toolkit.SetClipboard(file.text, "");
  }
  if (step.linkCommand) {
    toolkit.HoldBoxes();
    Finish(step.linkCommand(session));
  } else {
    step.command(session);
  }
  // Work that ended well although the user asked to stop it still stops here.
  if (InterruptSignal() != 0) Fail("interrupted");
  // So does work whose trace, asked for, could not be written.
  if (!TraceFailure().empty()) Fail(TraceFailure());
  if (!toolkit.AllAnswered()) Fail("the editor did not ask for every value given");
}

void CliRun::Finish(const LinkResult& result) {
  if (result.Ok()) {
    toolkit.ReportHeldBoxes();
    SettleOwed();
    return;
  }
  const std::vector<HeldBox> boxes = toolkit.TakeHeldBoxes();
  if (failureHandler != nullptr) {
    std::string message;
    for (const HeldBox& box : boxes) message += (message.empty() ? "" : "\n") + OneLine(box.Sourced());
    if (boxes.empty()) message = OutcomeText(result.outcome);
    if (!TraceFailure().empty()) message += "\n" + TraceFailure();
    SettleOwed();
    failureHandler(message, true);
  }
  std::fflush(stdout);
  for (const HeldBox& box : boxes) PrintMessage(box.Sourced());
  if (boxes.empty()) PrintMessage(OutcomeText(result.outcome));
  if (!TraceFailure().empty()) PrintMessage(TraceFailure());
  SettleOwed();
  throw CliExit{ExitCodeOf(result)};
}

void CliRun::SettleOwed() {
  GeneratorLink* link = session.link.active.get();
  // After a second signal the user wants out at once; the owed bytes are
  // kept already.
  if (link == nullptr || link->OwedBytes() == 0 || InterruptCount() >= 2) return;
  const char text[] = "Sending the rest of the block";
  CatchInterrupts();
  const int signals = InterruptCount();
  const bool delivered = link->DeliverOwed(
      link->OwedSeconds() + kOwedGraceSeconds, [&](int secondsLeft) { toolkit.ShowCountdown(text, secondsLeft); },
      [&] { return InterruptCount() > signals; });
  ReleaseInterrupts();
  toolkit.EndCountdown();
  if (delivered) {
    toolkit.Report("zep-cli: The rest of the block went out, so the FG81X left block mode.\n");
    return;
  }
  // Said even when quiet: the generator stays in block mode until then.
  PrintMessage(Format("%zu bytes of padding are still owed to the FG81X; the next program to open its device "
                      "sends them first.",
                      link->OwedBytes()));
}

void CliRun::TraceTo(const std::string& path) {
  std::string reason;
  trace = WireTrace::Create(path, reason);
  if (trace == nullptr) Fail("--trace " + path + ": " + reason);
  tracePath_ = path;
  session.link.trace = trace.get();
}

std::string CliRun::TraceFailure() const {
  if (trace == nullptr || trace->Failure().empty()) return "";
  return "--trace " + tracePath_ + ": " + trace->Failure();
}

void CliRun::Run(const std::vector<Step>& steps) {
  for (const Step& step : steps) Run(step);
}

Step OpenStep(const std::string& path) { return Step{{}, {}, path, MenuCommand(MenuItemId::Open)}; }

Step SaveStep(const std::string& path) {
  return Step{{PromptAnswer{PromptId::SavePath, path, path, true}}, {}, "", MenuCommand(MenuItemId::Save)};
}
