#include <cstdint>
#include <optional>
#include <utility>

#include "cli/cli_run.h"
#include "cli/csv_waveform.h"
#include "cli/edit_steps.h"
#include "cli/editor_prompts.h"
#include "cli/subcommands.h"
#include "core/number_entry.h"
#include "core/text_format.h"
#include "files/waveform_text.h"

namespace {

const char kPointCountRefusal[] = "Invalid Number of Points value. Min= 8, Max= 16300.";

// A value the shape command asks for: the switch that gives it and the
// start of the editor's prompt.
struct Question {
  const char* name;
  const char* promptStart;
};

struct Shape {
  const char* name;
  const char* item;  // of the Waveforms menu
  std::vector<Question> questions;
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"sine", "Sine", {{"points", prompt::Points}, {"periods", prompt::Periods}, {"vpp", prompt::Amplitude}}},
      {"square", "SQuare", {{"points", prompt::Points}, {"periods", prompt::Periods}, {"vpp", prompt::Amplitude}}},
      {"saw", "SaW", {{"points", prompt::Points}, {"periods", prompt::Periods}, {"vpp", prompt::Amplitude}}},
      {"triangle", "Triangle", {{"points", prompt::Points}, {"periods", prompt::Periods}, {"vpp", prompt::Amplitude}}},
      {"exponential", "Exponential", {{"points", prompt::Points}, {"vpp", prompt::Amplitude}, {"b", prompt::B}}},
      {"damped-sine",
       "Damped Sine",
       {{"points", prompt::Points}, {"periods", prompt::DampedPeriods}, {"vpp", prompt::Amplitude}, {"b", prompt::B}}},
      {"pulse", "Pulse", {{"points", prompt::Points}, {"vpp", prompt::Amplitude}, {"transitions", nullptr}}},
  };
  return shapes;
}

// The pulse train's questions: the transition count, the first location,
// then each later one with its number.
void AddTransitions(const std::string& value, Step& step) {
  const std::string source = "--transitions " + value;
  const std::vector<std::string> locations = SplitValue(value, ',');
  step.prompts.push_back({prompt::Transitions, std::to_string(locations.size()), source});
  for (std::size_t i = 0; i < locations.size(); ++i) {
    const std::string start =
        i == 0 ? std::string(prompt::FirstTransition) : Format(prompt::LaterTransition, static_cast<int>(i + 1));
    step.prompts.push_back({start, locations[i], source});
  }
}

// Every switch the shapes take, checked against the shape's own questions.
bool ShapeAsks(const Shape& shape, const std::string& name) {
  for (const Question& question : shape.questions) {
    if (name == question.name) return true;
  }
  return false;
}

std::string Output(const ParsedSwitches& parsed) {
  return parsed.Has("output") ? parsed.Value("output") : std::string(StandardStreamName);
}

// The steps after the waveform has been made: the editing switches in their
// order, then the save; empty error when every value could be read.
std::string PlanEditsAndSave(const ParsedSwitches& parsed, std::vector<Step>& steps) {
  const std::string error = PlanEdits(parsed, steps);
  steps.push_back(SaveStep(Output(parsed)));
  return error;
}

int RunMake(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("make", "needs one SHAPE");
  const Shape* shape = nullptr;
  for (const Shape& candidate : Shapes()) {
    if (parsed.operands[0] == candidate.name) shape = &candidate;
  }
  if (shape == nullptr) return UsageError("make", "unknown shape " + parsed.operands[0]);
  Step step;
  step.command = MenuCommand("Waveforms", shape->item);
  for (const Question& question : shape->questions) {
    if (!parsed.Has(question.name)) return UsageError("make", std::string(shape->name) + " needs --" + question.name);
    const std::string value = parsed.Value(question.name);
    if (question.promptStart == nullptr) {
      AddTransitions(value, step);
    } else {
      step.prompts.push_back({question.promptStart, value, "--" + std::string(question.name) + " " + value});
    }
  }
  for (const char* name : {"points", "periods", "vpp", "b", "transitions"}) {
    if (parsed.Has(name) && !ShapeAsks(*shape, name)) {
      return UsageError("make", "--" + std::string(name) + " is not asked for a " + shape->name);
    }
  }
  std::vector<Step> rest;
  const std::string error = PlanEditsAndSave(parsed, rest);
  if (!error.empty()) return UsageError("make", error);
  CliRun run(parsed.Has("quiet"));
  run.Run(step);
  run.Run(rest);
  return 0;
}

int RunEdit(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("edit", "needs one FILE");
  std::vector<Step> steps{OpenStep(parsed.operands[0])};
  const std::string error = PlanEditsAndSave(parsed, steps);
  if (!error.empty()) return UsageError("edit", error);
  CliRun run(parsed.Has("quiet"));
  run.Run(steps);
  return 0;
}

int RunImport(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("import", "needs one FILE.csv");
  const std::string& path = parsed.operands[0];
  CsvOptions options;
  options.clip = parsed.Has("clip");
  if (parsed.Has("column")) {
    if (!ParseCount(parsed.Value("column"), options.column) || options.column < 1) {
      return UsageError("import", "--column needs a column number from 1");
    }
  }
  std::vector<Step> rest;
  const std::string error = PlanEditsAndSave(parsed, rest);
  if (!error.empty()) return UsageError("import", error);
  CliRun run(parsed.Has("quiet"));
  const std::optional<std::string> text = run.os.ReadFile(path);
  if (!text) Fail(path + ": cannot be read");
  CsvSamples samples = ReadCsvSamples(*text, options);
  if (samples.error.empty() && parsed.Has("points")) {
    const std::int64_t count = ConvertIntegerText(parsed.Value("points"));
    if (!PointCountValid(count) || !IntegerCharactersValid(parsed.Value("points"))) {
      Fail("--points " + parsed.Value("points") + ": " + kPointCountRefusal);
    }
    samples = ResampleLinear(samples, static_cast<int>(count));
  }
  if (!samples.error.empty()) Fail(path + ": " + samples.error);
  if (!PointCountValid(static_cast<std::int64_t>(samples.volts.size()))) {
    Fail(path + Format(": %zu values: ", samples.volts.size()) + kPointCountRefusal);
  }
  // The values travel as the waveform file the editor would load.
  const int count = static_cast<int>(samples.volts.size());
  std::string file = FormatHeader(run.session.waveform, count);
  for (double volts : samples.volts) file += FormatPoint(static_cast<float>(volts));
  run.os.SetStandardInput(std::move(file));
  run.Run(OpenStep(StandardStreamName));
  run.Run(rest);
  return 0;
}

int RunExport(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("export", "needs one FILE");
  CliRun run(parsed.Has("quiet"));
  run.Run(OpenStep(parsed.operands[0]));
  const Waveform& waveform = run.session.waveform;
  const std::string output = Output(parsed);
  const std::string failure =
      run.os.WriteFileReplacing(output, FormatCsv(waveform.points.data(), waveform.pointCount(), waveform.sampleRate));
  if (!failure.empty()) Fail(output + ": was not saved: " + failure);
  return 0;
}

std::vector<SwitchSpec> WithEdits(std::vector<SwitchSpec> switches) {
  for (const SwitchSpec& entry : EditSwitches()) switches.push_back(entry);
  switches.push_back(OutputSwitch());
  switches.push_back(QuietSwitch());
  return switches;
}

}  // namespace

std::vector<Subcommand> WaveformSubcommands() {
  return {
      {"make", "SHAPE", "make a standard shape (Waveforms menu)",
       WithEdits({
           {"points", 0, "N", "number of points, 8 .. 16300"},
           {"periods", 0, "P", "periods, 1 .. N/4 (sine, square, saw, triangle, damped-sine)"},
           {"vpp", 0, "VPP", "peak-to-peak amplitude in volts, 0.01 .. 10"},
           {"b", 0, "B", "b of exp(bt), -50 .. 50 (exponential, damped-sine)"},
           {"transitions", 0, "L1,L2,...", "pulse: the locations of its transitions (at least 2)"},
       }),
       "SHAPE is sine, square, saw, triangle, exponential, damped-sine or pulse.\n"
       "Each value is typed into the editor's prompt as given and checked by it.\n",
       RunMake},
      {"edit", "FILE", "edit a waveform file", WithEdits({}),
       "Reads FILE (\"-\": standard input) as File / Open does and applies the\n"
       "editing switches in the order given.\n",
       RunEdit},
      {"import", "FILE.csv", "make a waveform from comma-separated values",
       WithEdits({
           {"column", 0, "N",
            "the column holding the volts (default: the only one,\nor the second after a time column)"},
           {"points", 0, "N", "resample linearly to N points, 8 .. 16300"},
           {"clip", 0, "", "set values outside -5 .. 5 V to the limit instead of refusing them"},
       }),
       "One value a line, or time and volts; fields separated by commas,\n"
       "semicolons or tabs; a header line first is skipped. Resampling follows\n"
       "the time column when there is one.\n",
       RunImport},
      {"export",
       "FILE",
       "write a waveform file as comma-separated values",
       {OutputSwitch(), QuietSwitch()},
       "Writes \"time,volts\" and one line a point: the time in seconds at the\n"
       "waveform's sample frequency, the volts as the file holds them.\n",
       RunExport},
  };
}
