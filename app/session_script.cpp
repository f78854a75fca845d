#include "app/session_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <vector>

#include "app/file_rows.h"
#include "app/link_rows.h"
#include "app/session.h"
#include "core/number_entry.h"
#include "files/csv_commands.h"
#include "link/link_settings.h"
#include "link/trigger_form.h"
#include "model/edits.h"
#include "platform/toolkit.h"
#include "synth/math_form.h"

namespace {

// Values in one --set switch: a few kilobytes, well below what the system
// takes for one argument.
constexpr std::size_t kValuesPerSet = 500;
constexpr char kInputEnd[] = "ZEP_POINTS";

// Equal to the bit: -0 is written "-0.0000", 0 " 0.0000".
bool SamePoint(float a, float b) { return a == b && std::signbit(a) == std::signbit(b); }

// The first and last point that differ; first is the count when none does.
std::pair<int, int> ChangedRange(const std::vector<float>& old, const std::vector<float>& now) {
  const int n = static_cast<int>(now.size());
  int first = 0;
  while (first < n && SamePoint(old[first], now[first])) ++first;
  int last = n - 1;
  while (last > first && SamePoint(old[last], now[last])) --last;
  return {first, last};
}

// The fields a change of points alone leaves as they were.
bool SameSettings(const WaveformContent& a, const WaveformContent& b) {
  return a.sampleRate == b.sampleRate && a.triggerSource == b.triggerSource && a.triggerRate == b.triggerRate &&
         a.unipolarScaling == b.unipolarScaling && a.offsetVolts == b.offsetVolts;
}

// The carried fields of a waveform as zep-cli starts one, the sampling
// frequency aside (it has its switch).
bool FreshSettings(const WaveformContent& content) {
  const WaveformContent fresh;
  return content.triggerSource == fresh.triggerSource && content.triggerRate == fresh.triggerRate &&
         content.unipolarScaling == fresh.unipolarScaling && content.offsetVolts == fresh.offsetVolts;
}

// The waveform as a waveform file whose numbers read back exactly.
StepRecord WholeWaveform(const WaveformContent& content) {
  std::string text = std::to_string(content.pointCount()) + "\n" + ExactDecimal(content.sampleRate) + "\n" +
                     std::to_string(content.triggerSource) + "\n" + ExactDecimal(content.triggerRate) + "\n";
  for (const float volts : content.points()) text += ExactDecimal(volts) + "\n";
  return {{"edit", "-"}, std::move(text)};
}

const char* ShapeName(MenuItemId id) {
  switch (id) {
    case MenuItemId::Sine: return "sine";
    case MenuItemId::Square: return "square";
    case MenuItemId::Saw: return "saw";
    case MenuItemId::Triangle: return "triangle";
    case MenuItemId::Exponential: return "exponential";
    case MenuItemId::DampedSine: return "damped-sine";
    default: return nullptr;
  }
}

// A standard shape as zep-cli make writes it; the waveform itself where the
// one it replaced left settings that make has no switch for.
StepRecord ShapeRecord(MenuItemId id, const Session& session, const WaveformSnapshot& before) {
  const Waveform& after = session.waveform;
  if (!FreshSettings(before.content)) return WholeWaveform(after);
  const SynthState& synth = session.synth;
  StepRecord record{{"make", ShapeName(id), "--points", std::to_string(after.pointCount())}, {}};
  if (id != MenuItemId::Exponential) {
    const int periods = id == MenuItemId::DampedSine ? synth.dampedPeriods : synth.periodCount;
    record.words.insert(record.words.end(), {"--periods", std::to_string(periods)});
  }
  record.words.insert(record.words.end(), {"--vpp", TypedDecimal(synth.shapeVpp)});
  if (id == MenuItemId::Exponential || id == MenuItemId::DampedSine) {
    record.words.insert(record.words.end(), {"--b", TypedDecimal(synth.damping)});
  }
  if (after.sampleRate != WaveformContent{}.sampleRate) {
    record.words.insert(record.words.end(), {"--rate", TypedDecimal(after.sampleRate)});
  }
  return record;
}

// Set(x1,x2) to DC as --dc over the points it changed, when they all took
// one level that the prompt takes as typed.
StepRecord DcRecord(const WaveformSnapshot& before, const Waveform& after) {
  const std::vector<float>& old = before.content.points();
  if (old.size() != after.points().size()) return {};
  const auto [first, last] = ChangedRange(old, after.points());
  if (first == after.pointCount()) return {};
  const float level = after.points()[first];
  for (int i = first; i <= last; ++i) {
    if (!SamePoint(after.points()[i], level)) return {};
  }
  const std::string typed = TypedDecimal(level);
  if (typed.size() > EntryTextLength) return {};
  return {{"--dc", std::to_string(first) + ":" + std::to_string(last - first + 1) + ":" + typed}, {}};
}

// Waveform Math as --math with the form's texts as they were typed; none
// for the exponential (its b is asked apart), a text with a colon, a run
// that applied nothing (a flat result is still set to 0 V) and one that
// took more than one Okay (Mirror may have negated at each).
StepRecord MathRecord(const SynthState& synth) {
  if (!synth.mathApplied || synth.mathOkays != 1) return {};
  const MathFormValues math = ReadMathForm(synth.mathForm);
  const char* op = math.op == MathOperator::Add        ? "add"
                   : math.op == MathOperator::Subtract ? "sub"
                                                       : "mul";
  const char* shape = nullptr;
  switch (math.operand) {
    case MathOperand::Constant: shape = "constant"; break;
    case MathOperand::Sine: shape = "sine"; break;
    case MathOperand::Square: shape = "square"; break;
    case MathOperand::Saw: shape = "saw"; break;
    case MathOperand::Triangle: shape = "triangle"; break;
    case MathOperand::Exp: break;
  }
  if (shape == nullptr || (math.amplitude + math.start + math.length).find(':') != std::string::npos) return {};
  std::string value = std::string(op) + ":" + shape + ":" + math.amplitude + ":" + math.start;
  if (!math.length.empty()) value += ":" + math.length;
  if (math.mirror) value += ":mirror";
  return {{"--math", value}, {}};
}

// The zep-cli switches of the link as it is set up now.
std::vector<std::string> LinkWords(const Session& session) {
  const LinkState& link = session.link;
  if (link.route == nullptr) return {};
  return link.route->CommandLineWords(session.options, link.settings.address);
}

// The steps that made the waveform as it is now; the waveform itself where
// they do not account for it.
std::vector<StepRecord> MadeRecords(const Session& session) {
  std::vector<StepRecord> records = AppliedRecords(session.shell.history);
  const bool accounted = !records.empty() && !records.front().words.empty() && records.front().Starts();
  if (!accounted) records = {WholeWaveform(session.waveform)};
  return records;
}

bool SameRecords(const std::vector<StepRecord>& a, const std::vector<StepRecord>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const StepRecord& x, const StepRecord& y) {
    return x.words == y.words && x.input == y.input;
  });
}

// One zep-cli command line that makes the waveform into "$out", each switch
// on a line of its own with its value.
std::string Pipeline(const std::vector<StepRecord>& records) {
  std::string line = "zep-cli";
  for (const StepRecord& record : records) {
    for (const std::string& word : record.words) line += (word.starts_with("--") ? " \\\n  " : " ") + ShellQuoted(word);
  }
  const std::string& input = records.front().input;
  line += " \\\n  -o \"$out\"";
  line += input.empty() ? "\n" : " <<'" + std::string(kInputEnd) + "'\n" + input + kInputEnd + "\n";
  return line;
}

constexpr const char* kTriggerSources[] = {"line", "mouse", "internal", "ext-positive", "ext-negative", "keypad", "none"};

}  // namespace

std::string ShellQuoted(std::string_view word) {
  const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-_.,:/+=").find(c) != std::string_view::npos;
  });
  if (plain) return std::string(word);
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string TypedDecimal(float value) {
  char text[400];
  for (int decimals = 0;; ++decimals) {
    const std::to_chars_result result =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, decimals);
    double read = 0.0;
    std::from_chars(text, result.ptr, read, std::chars_format::fixed);
    if (static_cast<float>(read) == value || decimals > 60) return std::string(text, result.ptr);
  }
}

std::string ExactDecimal(double value) {
  // Wide enough for any double in fixed notation.
  char text[400];
  const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  std::string decimal(text, result.ptr);
  std::size_t point = decimal.find('.');
  if (point == std::string::npos) {
    point = decimal.size();
    decimal += '.';
  }
  while (decimal.size() - point - 1 < 5) decimal += '0';
  return decimal;
}

StepRecord PointsRecord(const WaveformSnapshot& before, const Waveform& after) {
  const int n = after.pointCount();
  if (n == 0) return {};
  const std::vector<float>& old = before.content.points();
  if (before.content.pointCount() != n || !SameSettings(before.content, after) ||
      after.amplitudeVpp() != after.MeasuredAmplitude()) {
    return WholeWaveform(after);
  }
  const auto [first, last] = ChangedRange(old, after.points());
  if (first == n) return WholeWaveform(after);  // a change of the extremes alone
  StepRecord record;
  for (int start = first; start <= last; start += static_cast<int>(kValuesPerSet)) {
    std::string value = std::to_string(start) + ":";
    for (int i = start; i <= last && i < start + static_cast<int>(kValuesPerSet); ++i) {
      const float volts = after.points()[i];
      if (volts < MinDcLevel || volts > MaxDcLevel) return WholeWaveform(after);
      if (i != start) value += ',';
      value += ExactDecimal(volts);
    }
    record.words.insert(record.words.end(), {"--set", std::move(value)});
  }
  return record;
}

StepRecord CommandRecord(MenuItemId id, const Session& session, const WaveformSnapshot& before) {
  const Waveform& after = session.waveform;
  if (after.pointCount() == 0) return {};
  if (ShapeName(id) != nullptr) return ShapeRecord(id, session, before);
  switch (id) {
    case MenuItemId::Open:
    case MenuItemId::Recent: {
      // Absolute, so that the script runs anywhere and a name never reads
      // as a switch or as standard input.
      const std::string& path = session.files.openedPath;
      return {{"edit", path.starts_with('/') ? path : session.os.CurrentDirectory() + "/" + path}, {}};
    }
    case MenuItemId::Mirror: return {{"--mirror"}, {}};
    case MenuItemId::Normalise: return {{"--normalise"}, {}};
    case MenuItemId::RemoveDc: return {{"--remove-dc"}, {}};
    case MenuItemId::Invert: return {{"--invert"}, {}};
    case MenuItemId::Amplitude: return {{"--amplitude", TypedDecimal(after.amplitudeVpp())}, {}};
    case MenuItemId::SetDc: return DcRecord(before, after);
    case MenuItemId::Math: return MathRecord(session.synth);
    case MenuItemId::SampleRate: return {{"--rate", TypedDecimal(after.sampleRate)}, {}};
    default: return {};
  }
}

std::string SessionScript(const Session& session) {
  const std::vector<LinkCommand>& linkCommands = session.shell.linkCommands;
  std::string script =
      "#!/bin/sh\n"
      "# Makes the waveform of an editing session with zep-cli: sh SCRIPT [FILE]\n";
  script += linkCommands.empty() ? "# writes it to FILE, or to standard output.\nset -e\nout=${1:--}\n"
                                 : "# writes it to FILE (session.wav), then sends and triggers as the session did.\n"
                                   "set -e\nout=${1:-session.wav}\n";
  // In the session's order: each send sends the waveform as it was then,
  // made again where it differs from the one made last.
  const std::vector<StepRecord>* written = nullptr;
  for (const LinkCommand& command : linkCommands) {
    const std::vector<std::string>& words = command.words;
    if (words.front() == "send" && (written == nullptr || !SameRecords(*written, command.made))) {
      script += Pipeline(command.made);
      written = &command.made;
    }
    script += "zep-cli ";
    script += words.front();
    if (words.front() == "send") script += " \"$out\"";
    for (std::size_t i = 1; i < words.size(); ++i) script.append(" ").append(ShellQuoted(words[i]));
    script += "\n";
  }
  const std::vector<StepRecord> made = MadeRecords(session);
  if (written == nullptr || !SameRecords(*written, made)) script += Pipeline(made);
  return script;
}

void SendWaveformForScript(Session& session) {
  if (SendWaveformRow(session).outcome != LinkOutcome::Done) return;
  std::vector<std::string> words = {"send"};
  for (std::string& word : LinkWords(session)) words.push_back(std::move(word));
  session.shell.linkCommands.push_back({std::move(words), MadeRecords(session)});
}

void TriggerForScript(Session& session) {
  const Waveform& waveform = session.waveform;
  const std::int16_t source = waveform.triggerSource;
  const double rate = waveform.triggerRate;
  if (TriggerFormRow(session).outcome != LinkOutcome::Done) return;
  if (waveform.triggerSource == source && waveform.triggerRate == rate) return;  // Cancel, or nothing new
  std::vector<std::string> words = {"trigger", kTriggerSources[waveform.triggerSource], "--rate",
                                    ReadTriggerForm(session.link.triggerForm).rate};
  for (std::string& word : LinkWords(session)) words.push_back(std::move(word));
  session.shell.linkCommands.push_back({std::move(words), {}});
}

void CopyScript(Session& session) {
  session.toolkit.SetClipboard(SessionScript(session), "");
  // Edit took the trace off first.
  session.view.DrawPoints(session.window.first, session.window.end);
}

void SaveScript(Session& session) {
  const std::string path = AskExportPath(FileToolsOf(session), FileKind::Commands, PromptId::ScriptPath,
                                         NameWithExtension(session.waveform.fileName, ".sh"));
  if (path.empty()) return;
  const std::string script = SessionScript(session);
  WriteExport(FileToolsOf(session), FileKind::Commands, path, [&script](const PieceWriter& write) { write(script); });
}
