#include "python/engine.h"

#include "python/generator.h"

#include <cstdint>
#include <utility>

#include "cli/edit_steps.h"
#include "core/number_entry.h"
#include "core/text_format.h"
#include "files/csv_file.h"
#include "files/csv_waveform.h"
#include "files/waveform_text.h"
#include "model/edits.h"
#include "synth/formula_form.h"

namespace {

[[noreturn]] void ThrowRefusal(const std::string& message, bool linkFailed) {
  if (linkFailed) throw LinkFailure(message);
  throw Refusal(message);
}

// A run of the editor's commands as zep-cli makes one, quiet: nothing is
// printed, and a refusal is thrown.
struct QuietRun : CliRun {
  QuietRun() : CliRun(true) {}
  // A run over this waveform, as the editor holds it after making it.
  explicit QuietRun(const Waveform& waveform) : CliRun(true) { session.waveform = waveform; }
};

PromptAnswer Answer(PromptId prompt, const Typed& value) {
  return {prompt, value.text, value.name + "=" + value.text};
}

// The value, checked first as a form checks it, so that a refusal names it.
template <typename Check>
void CheckFirst(QuietRun& run, const Typed& value, Check check) {
  run.toolkit.HoldBoxes();
  check(run.toolkit, value.text);
  const std::vector<HeldBox> boxes = run.toolkit.TakeHeldBoxes();
  if (!boxes.empty()) throw Refusal(value.name + "=" + value.text + ": " + boxes.front().message);
}

}  // namespace

void ThrowRefusals() { SetFailureHandler(ThrowRefusal); }

Waveform MakeShape(Shape shape, const std::vector<Typed>& values) {
  struct Item {
    MenuItemId item;
    std::vector<PromptId> prompts;
  };
  static const Item items[] = {
      {MenuItemId::Sine, {PromptId::PointCount, PromptId::PeriodCount, PromptId::Amplitude}},
      {MenuItemId::Square, {PromptId::PointCount, PromptId::PeriodCount, PromptId::Amplitude}},
      {MenuItemId::Saw, {PromptId::PointCount, PromptId::PeriodCount, PromptId::Amplitude}},
      {MenuItemId::Triangle, {PromptId::PointCount, PromptId::PeriodCount, PromptId::Amplitude}},
      {MenuItemId::Exponential, {PromptId::PointCount, PromptId::Amplitude, PromptId::ExponentB}},
      {MenuItemId::DampedSine, {PromptId::PointCount, PromptId::DampedPeriodCount, PromptId::Amplitude, PromptId::DampedSineB}},
  };
  const Item& item = items[static_cast<int>(shape)];
  Step step;
  for (std::size_t i = 0; i < item.prompts.size() && i < values.size(); ++i) {
    step.prompts.push_back(Answer(item.prompts[i], values[i]));
  }
  step.command = MenuCommand(item.item);
  QuietRun run;
  run.Run(step);
  return std::move(run.session.waveform);
}

Waveform MakePulseTrain(const Typed& points, const Typed& vpp, const std::vector<Typed>& transitions) {
  Step step;
  step.prompts.push_back(Answer(PromptId::PointCount, points));
  step.prompts.push_back(Answer(PromptId::Amplitude, vpp));
  step.prompts.push_back(Answer(PromptId::TransitionCount, {"transitions", std::to_string(transitions.size())}));
  for (std::size_t i = 0; i < transitions.size(); ++i) {
    step.prompts.push_back({i == 0 ? PromptId::FirstTransition : PromptId::LaterTransition, transitions[i].text, transitions[i].name + "=" + transitions[i].text});
  }
  step.command = MenuCommand(MenuItemId::Pulse);
  QuietRun run;
  run.Run(step);
  return std::move(run.session.waveform);
}

Waveform MakeFormula(const std::string& expression, const Typed& points, const std::optional<Typed>& vpp) {
  FormAnswer form = FormulaAnswer(expression, !vpp.has_value(), "expr=" + expression);
  form.texts.emplace_back(FormulaItemPoints, points.text);
  if (vpp) form.texts.emplace_back(FormulaItemAmplitude, vpp->text);
  form.texts.emplace_back(FormulaItemStart, "");
  form.texts.emplace_back(FormulaItemLength, "");
  QuietRun run;
  CheckFirst(run, points, [](Toolkit& toolkit, const std::string& text) {
    std::int16_t count = 0;
    CheckIntegerText(toolkit, text, MinPoints, MaxPoints, count);
  });
  if (vpp) {
    CheckFirst(run, *vpp, [](Toolkit& toolkit, const std::string& text) {
      float volts = 0.0f;
      CheckRealText(toolkit, text, MinAmplitudeVpp, MaxAmplitudeVpp, volts);
    });
  }
  run.Run(Step{{}, {form}, "", MenuCommand(MenuItemId::Formula)});
  return std::move(run.session.waveform);
}

void Edit(Waveform& waveform, const std::string& name, const std::string& value, const std::string& source) {
  ParsedSwitches parsed;
  parsed.given.push_back({name, value});
  std::vector<Step> steps;
  const std::string error = PlanEdits(parsed, steps);
  if (!error.empty()) throw Refusal(source + ": " + error.substr(error.find(": ") + 2));
  for (Step& step : steps) {
    for (PromptAnswer& answer : step.prompts) answer.source = source;
    for (FormAnswer& answer : step.forms) answer.source = source;
  }
  QuietRun run(waveform);
  run.Run(steps);
  waveform = run.session.waveform;
}

Waveform Load(const std::string& path) {
  QuietRun run;
  run.Run(OpenStep(path));
  return std::move(run.session.waveform);
}

void Save(const Waveform& waveform, const std::string& path) {
  QuietRun run(waveform);
  run.Run(SaveStep(path));
}

Waveform ImportCsvFile(const std::string& path, const CsvImport& import) {
  CsvOptions options;
  options.clip = import.clip;
  options.decimalComma = import.decimalComma;
  options.timeColumn = import.timeColumn;
  options.valueColumn = import.valueColumn;
  QuietRun run;
  int points = 0;
  if (import.points) {
    const std::int64_t count = ConvertIntegerText(import.points->text);
    if (!PointCountValid(count) || !IntegerCharactersValid(import.points->text)) {
      throw Refusal("points=" + import.points->text + ": Invalid Number of Points value. Min= 8, Max= 16300.");
    }
    points = static_cast<int>(count);
  }
  const CsvFileText file = ReadCsvFile(run.os, path);
  if (!file.error.empty()) throw Refusal(path + ": " + file.error);
  const CsvWaveform imported = ImportCsv(file.text, options, points);
  if (imported.fittingPoints >= MinPoints) {
    throw Refusal(path + ": " + imported.error + Format("; take at most %d points with points=", imported.fittingPoints));
  }
  if (!imported.error.empty()) throw Refusal(path + ": " + imported.error);
  // The values travel as the waveform file the editor would load.
  Waveform header = run.session.waveform;
  if (imported.sampleRate > 0.0) header.sampleRate = static_cast<float>(imported.sampleRate);
  std::string text = FormatHeader(header, static_cast<int>(imported.volts.size()));
  AppendPoints(text, imported.volts);
  run.os.SetStandardInput(std::move(text));
  run.Run(OpenStep(StandardStreamName));
  return std::move(run.session.waveform);
}

void ExportCsvFile(const Waveform& waveform, const std::string& path) {
  QuietRun run;
  const std::string failure = run.os.WriteFileReplacingInPieces(path, [&waveform](const PieceWriter& write) {
    WriteCsv(waveform.points().data(), waveform.pointCount(), waveform.sampleRate, write);
  });
  if (!failure.empty()) throw Refusal(path + ": was not saved: " + failure);
}

Waveform WithPoints(const Waveform& waveform, const float* points, std::size_t count) {
  QuietRun run;
  const int shown = count > static_cast<std::size_t>(MaxPoints) + 1 ? MaxPoints + 1 : static_cast<int>(count);
  std::string text = FormatHeader(waveform, shown);
  AppendPoints(text, {points, static_cast<std::size_t>(shown)});
  run.os.SetStandardInput(std::move(text));
  try {
    run.Run(OpenStep(StandardStreamName));
  } catch (const Refusal& refusal) {
    // Named after the standard input the points came through: after them.
    const std::string message = refusal.what();
    throw Refusal("points" + message.substr(message.find(':')));
  }
  Waveform loaded = run.session.waveform;
  loaded.fileName = waveform.fileName;
  return loaded;
}
