#include "cli/cli_run.h"

#include <cstdio>
#include <cstdlib>

#include "app/command_loop.h"
#include "app/menu_bar_descriptor.h"
#include "cli/editor_prompts.h"

namespace {

void Report(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

void Fail(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "zep-cli: %s\n", message.c_str());
  std::exit(1);
}

std::function<void(Session&)> MenuCommand(int menu, int item) {
  return [menu, item](Session& session) { DispatchCommand(session, menu, item); };
}

CliRun::CliRun(bool quiet, int width, int height, TextRenderer* text)
    : toolkit(Fail, quiet ? CommandLineToolkit::Sink() : CommandLineToolkit::Sink(Report)),
      canvas(width, height, Colour::White),
      session(toolkit, canvas, os) {
  session.serial = &serial;
  session.ni488 = &ni488;
  canvas.SetTextRenderer(text);
  StartUp(session);
}

void CliRun::Run(const Step& step) {
  for (const PromptAnswer& answer : step.prompts) toolkit.Answer(answer);
  for (const FormAnswer& answer : step.forms) toolkit.Answer(answer);
  if (!step.chosenFile.empty()) toolkit.ChooseFile(step.chosenFile, step.chosenFile);
  step.command(session);
  if (!toolkit.AllAnswered()) Fail("the editor did not ask for every value given");
}

void CliRun::Run(const std::vector<Step>& steps) {
  for (const Step& step : steps) Run(step);
}

Step OpenStep(const std::string& path) { return Step{{}, {}, path, MenuCommand(FileMenu, 1)}; }

Step SaveStep(const std::string& path) {
  return Step{{PromptAnswer{prompt::SavePath, path, path, true}}, {}, "", MenuCommand(FileMenu, 2)};
}
