/*
 * Turns the editing switches of a command line into steps, each made of the answers its command
 * will ask for and the command itself. PlanEdits walks the switches in the order given, builds
 * simple steps in place and leaves the others to a planner for each switch or to PlanProcess.
 * Planning touches no waveform: it checks only the shape of a value, and limits that depend on the
 * waveform's length are tested inside the stored command when it runs. Each answer carries the
 * switch and its value as its source, so that messages can name it.
 */
#include "cli/edit_steps.h"

#include <algorithm>
#include <utility>

#include "cli/cli_run.h"
#include "cli/process_steps.h"
#include "app/session.h"
#include "synth/formula_form.h"
#include "synth/math_form.h"

namespace {

constexpr NamedField kOperators[] = {{"add", MathItemAdd},      {"+", MathItemAdd}, {"sub", MathItemSubtract},
                                     {"-", MathItemSubtract}, {"mul", MathItemMultiply}, {"*", MathItemMultiply}};
constexpr NamedField kOperands[] = {{"constant", MathItemConstant}, {"sine", MathItemSine},
                                    {"square", MathItemSquare},     {"saw", MathItemSaw},
                                    {"triangle", MathItemTriangle}, {"exp", MathItemExp}};

bool IsDigits(const std::string& text) {
  // Signs, blanks and the empty string all fail, so "-5" or a trailing colon in a formula is not
  // taken for a range number.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The characters the parts take in the value, each with the colon before it.
std::size_t JoinedSize(const std::vector<std::string>& parts) {
  std::size_t size = 0;
  // {"0", "100"} gives 2 + 4 = 6, the length of ":0:100".
  for (const std::string& part : parts) size += part.size() + 1;
  return size;
}

}  // namespace

const std::vector<SwitchSpec>& EditSwitches() {
  static const std::vector<SwitchSpec> switches = {
      {"dc", 0, "START:LENGTH:VOLTS", "set LENGTH points from START to VOLTS (Edit / DC)"},
      {"mirror", 0, "", "negate every point (Edit / Mirror)"},
      {"amplitude", 0, "VPP", "rescale to VPP volts peak to peak (Edit / Amplitude)"},
      {"math", 0, "OP:SHAPE:AMPL[:START[:LENGTH]][:mirror][:b=B]",
       "Waveform Math: OP add, sub or mul; SHAPE constant, sine,\n"
       "square, saw, triangle or exp (b=B: its b); AMPL volts;\n"
       "START and LENGTH in points (default: the whole waveform);\n"
       "mirror: negate the waveform first"},
      {"rate", 0, "HZ", "sample frequency kept with the waveform, 0.001 .. 40000000"},
      {"formula", 0, "EXPR[:START[:LENGTH]]",
       "Waveforms / Formula as computed over LENGTH points from\n"
       "START (default: the whole waveform); see make formula"},
      {"set", 0, "START:V1[,V2...]", "set the points from START to these volts (Edit / Points)"},
      {"paste", 0, "FILE[:START]",
       "Edit / Paste of the column of numbers in FILE over the\n"
       "points from START (default 0), as from the clipboard"},
  };
  // Built once from both lists, so the returned reference stays valid for the whole run.
  static const std::vector<SwitchSpec> all = [] {
    std::vector<SwitchSpec> joined = switches;
    joined.insert(joined.end(), ProcessSwitches().begin(), ProcessSwitches().end());
    return joined;
  }();
  return all;
}

std::string PlanMath(const std::string& value, Step& step) {
  const std::vector<std::string> parts = SplitValue(value, ':');
  const std::string source = "--math " + value;
  if (parts.size() < 3) return source + ": needs at least OP:SHAPE:AMPL";
  const FieldId op = FieldNamed(kOperators, parts[0]);
  const FieldId operand = FieldNamed(kOperands, parts[1]);
  if (op == NoField) return source + ": unknown operation " + parts[0] + " (add, sub or mul)";
  if (operand == NoField) return source + ": unknown shape " + parts[1];
  // The mirror switch must stay last in its list, as the loop below turns it on through back(). It
  // is listed even when off, so that the form's own setting is overruled. The amplitude is passed
  // on as text, unparsed.
  FormAnswer form{FormId::WaveformMath,
                  {{op, true}, {operand, true}, {MathItemMirror, false}},
                  {{MathItemAmplitude, parts[2]}},
                  0,
                  MathItemOkay,
                  source};
  std::vector<std::string> numbers;
  std::string b;
  // mirror and b=B may stand anywhere after the amplitude; of the other parts the first is START
  // and the second LENGTH. "add:sine:2:mirror:0:100" thus means the same as
  // "add:sine:2:0:100:mirror".
  for (std::size_t i = 3; i < parts.size(); ++i) {
    if (parts[i] == "mirror") {
      form.switches.back().second = true;
    } else if (parts[i].rfind("b=", 0) == 0) {
      b = parts[i].substr(2);
    } else if (numbers.size() < 2) {
      numbers.push_back(parts[i]);
    } else {
      return source + ": unexpected " + parts[i];
    }
  }
  const bool exp = operand == MathItemExp;
  // Catches both mismatches at once: exp without a b, and a b given to another shape. "b=" with
  // nothing after it counts as no b.
  if (exp == b.empty()) return source + (exp ? ": exp needs b=B" : ": b=B belongs to exp only");
  form.texts.emplace_back(MathItemStart, numbers.empty() ? "0" : numbers[0]);
  // Without a LENGTH the field is not answered at all and keeps what the form puts there.
  if (numbers.size() > 1) form.texts.emplace_back(MathItemLength, numbers[1]);
  step.forms.push_back(std::move(form));
  // The exponent is asked for in a prompt of its own, not in the form. It is queued for exp only,
  // as an answer left over would block later prompts and keep AllAnswered false.
  if (exp) step.prompts.push_back({PromptId::ExponentB, b, source});
  step.command = MenuCommand(MenuItemId::Math);
  return "";
}

// Leaves the start and length fields unanswered; PlanFormula appends them to the texts of the
// result.
FormAnswer FormulaAnswer(const std::string& expression, bool asComputed, const std::string& source) {
  return {FormId::Formula,
          {{FormulaItemAsComputed, asComputed}},
          {{FormulaItemExpression, expression}},
          0,
          FormulaItemOkay,
          source};
}

void PlanFormula(const std::string& value, Step& step) {
  std::vector<std::string> parts = SplitValue(value, ':');
  // Up to two numbers at the end are the range, unless the colon before
  // one belongs to a conditional "a ? b : c" of the expression.
  std::vector<std::string> range;
  // At least one part is always left for the expression, so a value of digits alone, such as "5",
  // is a formula and not a range.
  while (range.size() < 2 && parts.size() > 1 && IsDigits(parts.back())) {
    // What stands before the candidate number, without its colon and without the numbers already
    // taken.
    const std::string rest = value.substr(0, value.size() - parts.back().size() - 1 - JoinedSize(range));
    // More "?" than ":" means the colon just cut off closes a conditional. For "x?1:2" the rest is
    // "x?1", so 2 stays in the expression; for "x?1:2:0:50" both 50 and 0 are taken and "x?1:2"
    // remains.
    if (std::count(rest.begin(), rest.end(), '?') > std::count(rest.begin(), rest.end(), ':')) break;
    // Numbers are found from the right, so inserting at the front keeps START before LENGTH; a
    // single number is START.
    range.insert(range.begin(), parts.back());
    parts.pop_back();
  }
  const std::string source = "--formula " + value;
  FormAnswer form = FormulaAnswer(value.substr(0, value.size() - JoinedSize(range)), true, source);
  // Both fields are answered even when blank, so that nothing already in the form narrows the
  // range.
  form.texts.emplace_back(FormulaItemStart, range.empty() ? "" : range[0]);
  form.texts.emplace_back(FormulaItemLength, range.size() < 2 ? "" : range[1]);
  step.forms.push_back(std::move(form));
  step.command = MenuCommand(MenuItemId::Formula);
}

// --set START:V1[,V2...]: the point table over those points, given the values.
std::string PlanSet(const std::string& value, Step& step) {
  const std::string source = "--set " + value;
  const std::size_t colon = value.find(':');
  int start = 0;
  if (colon == std::string::npos || !ParseCount(value.substr(0, colon), start)) {
    return source + ": needs START:V1[,V2...]";
  }
  std::vector<std::string> volts = SplitValue(value.substr(colon + 1), ',');
  // Counted before the values are moved into the table answer, which leaves volts unspecified.
  const int count = static_cast<int>(volts.size());
  step.tables.push_back({std::move(volts), source});
  const auto points = MenuCommand(MenuItemId::Points);
  // Everything is captured by value, because the command runs after this function has returned.
  step.command = [points, start, count, source](Session& session) {
    // The end itself is allowed: in 1000 points, START 997 with three volts just fits, and 998 is
    // refused.
    if (start + count > session.waveform.pointCount()) Fail(source + ": the points pass the waveform's end");
    session.marks.selection = {static_cast<std::int16_t>(start), static_cast<std::int16_t>(count)};
    points(session);
  };
  return "";
}

// --paste FILE[:START]: the file's text on the clipboard, pasted from the
// first cursor put on START.
std::string PlanPaste(const std::string& value, Step& step) {
  const std::string source = "--paste " + value;
  const std::size_t colon = value.rfind(':');
  int start = 0;
  std::string path = value;
  // The path is shortened only when a count follows the last colon; otherwise the colon belongs to
  // the file name and the whole value is the path.
  if (colon != std::string::npos && ParseCount(value.substr(colon + 1), start)) path = value.substr(0, colon);
  if (path.empty()) return source + ": needs FILE[:START]";
  step.clipboardFile = path;
  const auto paste = MenuCommand(MenuItemId::Paste);
  step.command = [paste, start, source](Session& session) {
    if (start >= session.waveform.pointCount()) Fail(source + ": START is past the waveform's end");
    // An earlier step, such as --set, may have left a selection; it is cleared so that the cursor
    // alone marks the place.
    session.marks.selection = {};
    session.marks.cursors = {start, -1};
    paste(session);
  };
  return "";
}

std::string PlanEdits(const ParsedSwitches& parsed, std::vector<Step>& steps) {
  // The first error ends the planning, with the steps before it already in `steps`, so the caller
  // must go by the returned text.
  for (const GivenSwitch& given : parsed.given) {
    const std::string source = "--" + given.name + " " + given.value;
    Step step;
    if (given.name == "dc") {
      const std::vector<std::string> parts = SplitValue(given.value, ':');
      if (parts.size() != 3) return source + ": needs START:LENGTH:VOLTS";
      // Listed in the order the command asks for them, since the toolkit accepts only the answer
      // at the front of its queue.
      step = {{{PromptId::SegmentStart, parts[0], source},
               {PromptId::SegmentLength, parts[1], source},
               {PromptId::SegmentLevel, parts[2], source}},
              {},
              "",
              MenuCommand(MenuItemId::SetDc)};
    } else if (given.name == "mirror") {
      step.command = MenuCommand(MenuItemId::Mirror);
    } else if (given.name == "amplitude") {
      step = {{{PromptId::Amplitude, given.value, source}}, {}, "", MenuCommand(MenuItemId::Amplitude)};
    } else if (given.name == "math") {
      const std::string error = PlanMath(given.value, step);
      if (!error.empty()) return error;
    } else if (given.name == "formula") {
      PlanFormula(given.value, step);
    } else if (given.name == "set" || given.name == "paste") {
      const std::string error = given.name == "set" ? PlanSet(given.value, step) : PlanPaste(given.value, step);
      if (!error.empty()) return error;
    } else if (given.name == "rate") {
      step = {{{PromptId::SampleRate, given.value, source}}, {}, "", MenuCommand(MenuItemId::SampleRate)};
    } else {
      std::string error;
      // False means that the switch is not an editing one: it is passed over without adding a
      // step. An error counts only when the switch was recognised.
      if (!PlanProcess(given, step, error)) continue;
      if (!error.empty()) return error;
    }
    steps.push_back(std::move(step));
  }
  return "";
}
