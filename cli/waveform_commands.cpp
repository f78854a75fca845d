#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "cli/cli_run.h"
#include "files/csv_file.h"
#include "files/csv_waveform.h"
#include "cli/edit_steps.h"
#include "cli/subcommands.h"
#include "core/number_entry.h"
#include "core/text_format.h"
#include "files/waveform_text.h"
#include "model/edits.h"
#include "synth/formula_form.h"
#include "model/waveform.h"

namespace {

const char kPointCountRefusal[] = "Invalid Number of Points value. Min= 8, Max= 16300.";

// A value the shape command asks for: the switch that gives it and the
// editor's prompt (none for the transitions, asked for one by one).
struct Question {
  const char* name;
  std::optional<PromptId> prompt;
};

struct Shape {
  const char* name;
  MenuItemId item;  // of the Waveforms menu
  std::vector<Question> questions;
};

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = {
      {"sine", MenuItemId::Sine, {{"points", PromptId::PointCount}, {"periods", PromptId::PeriodCount}, {"vpp", PromptId::Amplitude}}},
      {"square", MenuItemId::Square, {{"points", PromptId::PointCount}, {"periods", PromptId::PeriodCount}, {"vpp", PromptId::Amplitude}}},
      {"saw", MenuItemId::Saw, {{"points", PromptId::PointCount}, {"periods", PromptId::PeriodCount}, {"vpp", PromptId::Amplitude}}},
      {"triangle", MenuItemId::Triangle, {{"points", PromptId::PointCount}, {"periods", PromptId::PeriodCount}, {"vpp", PromptId::Amplitude}}},
      {"exponential", MenuItemId::Exponential, {{"points", PromptId::PointCount}, {"vpp", PromptId::Amplitude}, {"b", PromptId::ExponentB}}},
      {"damped-sine",
       MenuItemId::DampedSine,
       {{"points", PromptId::PointCount}, {"periods", PromptId::DampedPeriodCount}, {"vpp", PromptId::Amplitude}, {"b", PromptId::DampedSineB}}},
      {"pulse", MenuItemId::Pulse, {{"points", PromptId::PointCount}, {"vpp", PromptId::Amplitude}, {"transitions", std::nullopt}}},
  };
  return shapes;
}

// The pulse train's questions: the transition count, the first location,
// then each later one with its number, all sharing the one source.
void AddTransitions(const std::string& value, Step& step) {
  const AnswerSource source("--transitions " + value);
  const std::vector<std::string> locations = SplitValue(value, ',');
  step.prompts.push_back({PromptId::TransitionCount, std::to_string(locations.size()), source});
  for (std::size_t i = 0; i < locations.size(); ++i) {
    step.prompts.push_back({i == 0 ? PromptId::FirstTransition : PromptId::LaterTransition, locations[i], source});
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

// The Formula form over the whole waveform of --points points.
FormAnswer WholeFormula(const std::string& expression, const ParsedSwitches& parsed, bool asComputed,
                        const std::string& source) {
  FormAnswer form = FormulaAnswer(expression, asComputed, source);
  form.texts.emplace_back(FormulaItemPoints, parsed.Value("points"));
  if (!asComputed) form.texts.emplace_back(FormulaItemAmplitude, parsed.Value("vpp"));
  form.texts.emplace_back(FormulaItemStart, "");
  form.texts.emplace_back(FormulaItemLength, "");
  return form;
}

// A value the Formula form takes beside the expression, checked first as
// the form checks it, so that a refusal names its own switch.
void CheckFormValue(CliRun& run, const ParsedSwitches& parsed, const std::string& name,
                    const std::function<void(Toolkit&, const std::string& text)>& check) {
  if (!parsed.Has(name)) return;
  const std::string text = parsed.Value(name);
  run.toolkit.HoldBoxes();
  check(run.toolkit, text);
  const std::vector<HeldBox> boxes = run.toolkit.TakeHeldBoxes();
  if (!boxes.empty()) Fail("--" + name + " " + text + ": " + boxes.front().message);
}

// make formula: the Formula form, scaled to --vpp or as computed. The
// sampling frequency (which t follows) is set on a waveform of 0 V made
// first, as the editor sets it only for a waveform.
int RunMakeFormula(const ParsedSwitches& parsed) {
  for (const char* name : {"points", "expr"}) {
    if (!parsed.Has(name)) return UsageError("make", std::string("formula needs --") + name);
  }
  for (const char* name : {"periods", "b", "transitions"}) {
    if (parsed.Has(name)) return UsageError("make", "--" + std::string(name) + " is not asked for a formula");
  }
  std::vector<Step> steps;
  ParsedSwitches edits = parsed;
  const auto formula = MenuCommand(MenuItemId::Formula);
  if (parsed.Has("rate")) {
    const std::string rate = parsed.Value("rate");
    steps.push_back({{}, {WholeFormula("0", parsed, true, "--points " + parsed.Value("points"))}, "", formula});
    steps.push_back({{{PromptId::SampleRate, rate, "--rate " + rate}}, {}, "", MenuCommand(MenuItemId::SampleRate)});
    std::erase_if(edits.given, [](const GivenSwitch& given) { return given.name == "rate"; });
  }
  const std::string expression = parsed.Value("expr");
  steps.push_back({{}, {WholeFormula(expression, parsed, !parsed.Has("vpp"), "--expr " + expression)}, "", formula});
  const std::string error = PlanEditsAndSave(edits, steps);
  if (!error.empty()) return UsageError("make", error);
  CliRun run(parsed.Has("quiet"));
  CheckFormValue(run, parsed, "points", [](Toolkit& toolkit, const std::string& text) {
    std::int16_t points = 0;
    CheckIntegerText(toolkit, text, MinPoints, MaxPoints, points);
  });
  CheckFormValue(run, parsed, "vpp", [](Toolkit& toolkit, const std::string& text) {
    float vpp = 0.0f;
    CheckRealText(toolkit, text, MinAmplitudeVpp, MaxAmplitudeVpp, vpp);
  });
  run.Run(steps);
  return 0;
}

int RunMake(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("make", "needs one SHAPE");
  if (parsed.operands[0] == "formula") return RunMakeFormula(parsed);
  const Shape* shape = nullptr;
  for (const Shape& candidate : Shapes()) {
    if (parsed.operands[0] == candidate.name) shape = &candidate;
  }
  if (shape == nullptr) return UsageError("make", "unknown shape " + parsed.operands[0]);
  Step step;
  step.command = MenuCommand(shape->item);
  for (const Question& question : shape->questions) {
    if (!parsed.Has(question.name)) return UsageError("make", std::string(shape->name) + " needs --" + question.name);
    const std::string value = parsed.Value(question.name);
    if (!question.prompt) {
      AddTransitions(value, step);
    } else {
      step.prompts.push_back({*question.prompt, value, "--" + std::string(question.name) + " " + value});
    }
  }
  for (const char* name : {"points", "periods", "vpp", "b", "transitions", "expr"}) {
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

// A column number from 1 given by the switch; false (a usage error) when
// it is not one.
bool ReadColumn(const ParsedSwitches& parsed, const std::string& name, int& column) {
  if (!parsed.Has(name)) return true;
  return ParseCount(parsed.Value(name), column) && column >= 1;
}

int RunImport(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("import", "needs one FILE.csv");
  const std::string& path = parsed.operands[0];
  CsvOptions options;
  options.clip = parsed.Has("clip");
  options.fit = parsed.Has("fit");
  options.bandLimited = parsed.Has("resample");
  if (options.bandLimited && parsed.Has("points")) return UsageError("import", "--points and --resample both give the points");
  options.decimalComma = parsed.Has("decimal-comma");
  for (const char* name : {"column", "value-column"}) {
    if (!ReadColumn(parsed, name, options.valueColumn)) {
      return UsageError("import", "--" + std::string(name) + " needs a column number from 1");
    }
  }
  if (!ReadColumn(parsed, "time-column", options.timeColumn)) {
    return UsageError("import", "--time-column needs a column number from 1");
  }
  // Here --resample is the import's own, from the capture's rows.
  ParsedSwitches edits = parsed;
  std::erase_if(edits.given, [](const GivenSwitch& given) { return given.name == "resample"; });
  std::vector<Step> rest;
  const std::string error = PlanEditsAndSave(edits, rest);
  if (!error.empty()) return UsageError("import", error);
  CliRun run(parsed.Has("quiet"));
  int points = 0;
  for (const char* name : {"points", "resample"}) {
    if (!parsed.Has(name)) continue;
    const std::int64_t count = ConvertIntegerText(parsed.Value(name));
    if (!PointCountValid(count) || !IntegerCharactersValid(parsed.Value(name))) {
      Fail("--" + std::string(name) + " " + parsed.Value(name) + ": " + kPointCountRefusal);
    }
    points = static_cast<int>(count);
  }
  const CsvFileText file = ReadCsvFile(run.os, path);
  if (!file.error.empty()) Fail(path + ": " + file.error);
  const CsvWaveform imported = ImportCsv(file.text, options, points);
  if (imported.fittingPoints >= MinPoints) {
    Fail(path + ": " + imported.error + Format("; take at most %d points with --points", imported.fittingPoints));
  }
  if (!imported.error.empty()) Fail(path + ": " + imported.error);
  // The values travel as the waveform file the editor would load.
  Waveform header = run.session.waveform;
  if (imported.sampleRate > 0.0) header.sampleRate = static_cast<float>(imported.sampleRate);
  const int count = static_cast<int>(imported.volts.size());
  std::string waveformFile = FormatHeader(header, count);
  AppendPoints(waveformFile, imported.volts);
  run.os.SetStandardInput(std::move(waveformFile));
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
  const std::string failure = run.os.WriteFileReplacingInPieces(output, [&waveform](const PieceWriter& write) {
    WriteCsv(waveform.points().data(), waveform.pointCount(), waveform.sampleRate, write);
  });
  if (!failure.empty()) Fail(output + ": was not saved: " + failure);
  return 0;
}

// The subcommand's own switches, then the editing switches it does not
// give a meaning of its own.
std::vector<SwitchSpec> WithEdits(std::vector<SwitchSpec> switches) {
  const std::size_t own = switches.size();
  for (const SwitchSpec& entry : EditSwitches()) {
    const auto end = switches.begin() + static_cast<std::ptrdiff_t>(own);
    if (std::none_of(switches.begin(), end, [&entry](const SwitchSpec& given) { return given.name == entry.name; })) {
      switches.push_back(entry);
    }
  }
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
           {"expr", 0, "EXPR",
            "formula: the volts of point i from x = i/n, i, n, t = i/rate,\n"
            "v; pi, e; sin cos tan asin acos atan atan2 sinh cosh tanh\n"
            "exp log log10 sqrt abs sign floor ceil round min max,\n"
            "square(u) saw(u) tri(u) pulse(u, duty) of period 1;\n"
            "without --vpp the volts as computed (-5 .. 5 V)"},
       }),
       "SHAPE is sine, square, saw, triangle, exponential, damped-sine, pulse or\n"
       "formula. Each value is typed into the editor's prompt as given and\n"
       "checked by it.\n",
       RunMake},
      {"edit", "FILE", "edit a waveform file", WithEdits({}),
       "Reads FILE (\"-\": standard input) as File / Open does and applies the\n"
       "editing switches in the order given.\n",
       RunEdit},
      {"import", "FILE.csv", "make a waveform from comma-separated values",
       WithEdits({
           {"time-column", 0, "K",
            "the column holding the times in seconds (default: the first\n"
            "column holding a number in every row, if the volts are in another)"},
           {"value-column", 0, "K",
            "the column holding the volts (default: the next column holding\n"
            "a number in every row after the times, or the only one)"},
           {"column", 0, "K", "the same as --value-column"},
           {"decimal-comma", 0, "", "numbers have a decimal comma, fields are separated by ';'"},
           {"points", 0, "N", "resample linearly to N points, 8 .. 16300"},
           {"resample", 0, "N",
            "resample to N points, 8 .. 16300, band-limited by the sinc\n"
            "converter, over the capture's time (instead of --points)"},
           {"clip", 0, "", "set values outside -5 .. 5 V to the limit instead of refusing them"},
           {"fit", 0, "", "scale a capture beyond -5 .. 5 V about 0 V to fit instead of refusing it"},
       }),
       "One value a line, or times and volts in columns (a scope's capture);\n"
       "fields separated by commas, semicolons or tabs, optionally quoted;\n"
       "lines ended by LF, CR LF or CR; UTF-8, or UTF-16 with its byte-order\n"
       "mark. Lines before the first row of numbers and lines starting with\n"
       "'#' are skipped; with both columns named, other columns may hold text.\n"
       "An empty field in a column of numbers is refused with its line. The\n"
       "times must rise; the points are resampled evenly in time and the\n"
       "sampling frequency is (points - 1) over the time from the first point\n"
       "to the last, at most 40 MHz. Times that count samples (0, 1, 2, ...)\n"
       "are taken in steps of the header's \"Increment\" or \"Sample Interval\"\n"
       "when it gives one. A capture is read up to 1 GiB and 10000000 rows.\n",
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
