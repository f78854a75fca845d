#include <utility>

#include "cli/cli_run.h"
#include "cli/editor_prompts.h"
#include "cli/subcommands.h"
#include "core/program_info.h"
#include "platform/control_text.h"
#include "link/ascii_transfer.h"
#include "link/command_channel.h"
#include "link/download.h"
#include "link/generator_settings.h"
#include "link/link_form.h"

namespace {

const char kLinkForm[] = " RS232/GPIB Selection Form";

constexpr NamedLabel kBauds[] = {{"19200", "19.2k Baud"}, {"9600", "9600 Baud"}, {"2400", "2400 Baud"}};
constexpr NamedLabel kSources[] = {{"line", "Line (50Hz/60Hz)"},      {"mouse", "P.C. Mouse"},
                                   {"internal", "Internal"},          {"ext-positive", "Ext. Positive"},
                                   {"ext-negative", "Ext. Negative"}, {"keypad", "FG81X Keypad"}};

std::vector<SwitchSpec> LinkSwitches(std::vector<SwitchSpec> own = {}) {
  std::vector<SwitchSpec> switches = {
      {"serial", 0, "DEVICE", "the generator on this serial device (as COM1)"},
      {"baud", 0, "N", "serial speed: 19200, 9600 (default) or 2400"},
      {"gpib-ni", 0, "NAME", "the generator as the NI-488 device NAME (e.g. FG81X)"},
      {"gpib-cec", 0, "ADDRESS", "the generator at this GPIB address behind the CEC card"},
      {"gpib-library", 0, "PATH", "NI-488 compatible library to load (default: the usual names)"},
      {"prologix", 0, "DEVICE", "the generator behind a Prologix-compatible GPIB adapter on DEVICE"},
      {"address", 0, "N", "the generator's bus address behind the adapter, 0 .. 30 (default 19)"},
      {"visa", 0, "RESOURCE", "the generator as a VISA resource (GPIB0::19::INSTR, ASRL/dev/ttyUSB0::INSTR, ...)"},
      {"visa-library", 0, "PATH", "VISA library to load (default: libvisa.so, librsvisa.so)"},
      {"trace", 0, "FILE", "write every exchange with the generator to FILE"},
  };
  for (SwitchSpec& entry : own) switches.push_back(std::move(entry));
  switches.push_back(QuietSwitch());
  return switches;
}

// A GPIB bus address as the form takes it: 0 .. 30.
bool IsBusAddress(const std::string& value) {
  int address = 0;
  return ParseCount(value, address) && address <= 30;
}

// The RS232/GPIB form's answer for the route the switches name, after the
// library and devices it needs are in place; empty error when understood.
std::string PlanLink(const ParsedSwitches& parsed, CliRun& run, Step& step) {
  const int routes = parsed.Has("serial") + parsed.Has("gpib-ni") + parsed.Has("gpib-cec") + parsed.Has("prologix") +
                     parsed.Has("visa");
  if (routes != 1) return "needs one of --serial, --gpib-ni, --gpib-cec, --prologix and --visa";
  const bool serial = parsed.Has("serial");
  const bool visa = parsed.Has("visa");
  const bool gpib = parsed.Has("gpib-ni") || parsed.Has("gpib-cec");
  if (parsed.Has("baud") && !serial && !visa) return "--baud belongs to --serial and --visa";
  if (parsed.Has("gpib-library") && !gpib) return "--gpib-library belongs to --gpib-ni and --gpib-cec";
  if (parsed.Has("address") && !parsed.Has("prologix")) return "--address belongs to --prologix";
  if (parsed.Has("visa-library") && !visa) return "--visa-library belongs to --visa";
  for (const char* name : {"address", "gpib-cec"}) {
    if (parsed.Has(name) && !IsBusAddress(parsed.Value(name))) return "--" + std::string(name) + " must be 0 .. 30";
  }
  const std::string baud = parsed.Has("baud") ? parsed.Value("baud") : "9600";
  const char* baudLabel = LabelOf(kBauds, baud);
  if (baudLabel == nullptr) return "--baud must be 19200, 9600 or 2400";
  FormAnswer form{kLinkForm, {}, {}, 0, "Okay", ""};
  if (serial) {
    run.session.options.com1Device = parsed.Value("serial");
    form.switches = {{"RS232", true}, {baudLabel, true}, {"COM1", true}};
    form.source = "--serial " + parsed.Value("serial");
  } else if (parsed.Has("prologix")) {
    const std::string address = parsed.Has("address") ? parsed.Value("address") : "19";
    form.switches = {{"GPIB", true}, {"Adapter", true}};
    form.texts = {{"Address:", address}, {"Adapter on:", parsed.Value("prologix")}};
    form.source = "--prologix " + parsed.Value("prologix") + " --address " + address;
  } else if (visa) {
    form.switches = {{"VISA", true}, {baudLabel, true}};
    form.texts = {{"Resource:", parsed.Value("visa")}};
    form.source = "--visa " + parsed.Value("visa");
    const std::string library = parsed.Value("visa-library");
    if (!run.visa.Load(library) && !library.empty()) Fail("--visa-library " + library + ": " + run.visa.LoadError());
  } else {
    const bool national = parsed.Has("gpib-ni");
    form.switches = {{"GPIB", true}, {national ? "National" : "CEC", true}};
    form.texts = {{national ? "Dev:" : "Address:", parsed.Value(national ? "gpib-ni" : "gpib-cec")}};
    form.source = national ? "--gpib-ni " + parsed.Value("gpib-ni") : "--gpib-cec " + parsed.Value("gpib-cec");
    const std::string library = parsed.Value("gpib-library");
    if (!run.ni488.Load(library) && !library.empty()) Fail("--gpib-library " + library + ": " + run.ni488.LoadError());
  }
  if (parsed.Has("trace")) run.TraceTo(parsed.Value("trace"));
  step.forms.push_back(std::move(form));
  step.linkCommand = RunLinkForm;
  return "";
}

// Sets up the link, then runs the steps; returns the exit code.
int RunOnLink(const char* name, const ParsedSwitches& parsed, std::size_t operands, CliRun& run,
              const std::vector<Step>& steps) {
  if (parsed.operands.size() != operands) {
    return UsageError(name, operands == 0 ? "takes no operand" : "needs one operand");
  }
  Step link;
  const std::string error = PlanLink(parsed, run, link);
  if (!error.empty()) return UsageError(name, error);
  run.Run(link);
  run.Run(steps);
  return 0;
}

int RunSend(const ParsedSwitches& parsed) {
  CliRun run(parsed.Has("quiet"));
  if (parsed.operands.size() == 1) run.Run(OpenStep(parsed.operands[0]));
  return RunOnLink("send", parsed, 1, run, {Step{{}, {}, "", {}, SendWaveform}});
}

int RunTrigger(const ParsedSwitches& parsed) {
  if (parsed.operands.size() != 1) return UsageError("trigger", "needs one SOURCE");
  const std::string& source = parsed.operands[0];
  FormAnswer form{"FG81X Trigger Source", {}, {}, 0, "Okay", source};
  if (source == "none") {
    for (const NamedLabel& entry : kSources) form.switches.emplace_back(entry.label, false);
  } else if (const char* label = LabelOf(kSources, source)) {
    form.switches.emplace_back(label, true);
  } else {
    return UsageError("trigger", "unknown trigger source " + source);
  }
  if (parsed.Has("rate")) {
    form.texts.emplace_back("Rate in Hz:\n1mHz to 10kHz.", parsed.Value("rate"));
    form.source += " --rate " + parsed.Value("rate");
  }
  Step step{{}, {std::move(form)}, "", {}, RunTriggerForm};
  if (parsed.Has("fire") && source != "mouse") return UsageError("trigger", "--fire belongs to the mouse source");
  if (source == "mouse") {
    int presses = 0;
    if (parsed.Has("fire") && !ParseCount(parsed.Value("fire"), presses)) {
      return UsageError("trigger", "--fire needs a count, 0 .. 99999");
    }
    step.forms.push_back({"Trigger When Ready...", {}, {}, presses, "DONE", "--fire"});
  }
  CliRun run(parsed.Has("quiet"));
  return RunOnLink("trigger", parsed, 1, run, {step});
}

int RunRate(const ParsedSwitches& parsed) {
  CliRun run(parsed.Has("quiet"));
  const std::string rate = parsed.operands.empty() ? "" : parsed.operands[0];
  // The generator's rate is set without a waveform (the editor's menu
  // offers the command only with one).
  return RunOnLink("rate", parsed, 1, run,
                   {Step{{{prompt::SampleRate, rate, rate}}, {}, "", {}, PromptSampleRate}});
}

int RunLocal(const ParsedSwitches& parsed) {
  CliRun run(parsed.Has("quiet"));
  return RunOnLink("local", parsed, 0, run, {Step{{}, {}, "", {}, EnableLocal}});
}

int RunAscii(const ParsedSwitches& parsed) {
  CliRun run(parsed.Has("quiet"));
  const std::string file = parsed.operands.empty() ? "" : parsed.operands[0];
  return RunOnLink("ascii", parsed, 1, run, {Step{{}, {}, file, {}, SendAsciiFile}});
}

int RunIdn(const ParsedSwitches& parsed) {
  CliRun run(parsed.Has("quiet"));
  const int code = RunOnLink("idn", parsed, 0, run, {Step{{}, {}, "", {}, QueryIdentity}});
  if (code != 0) return code;
  // A GPIB reply keeps the generator's line end; the identity is printed
  // as one line on every route, with whatever else the generator sent
  // escaped, so it cannot drive the terminal.
  std::string identity = ReplyString(run.session.link.identityText);
  while (!identity.empty() && (identity.back() == '\n' || identity.back() == '\r')) identity.pop_back();
  return WriteStandardOutput("zep-cli", EscapeControls(identity) + "\n");
}

}  // namespace

std::vector<Subcommand> LinkSubcommands() {
  const char* route =
      "The generator is reached as the RS232/GPIB form sets it up: --serial with\n"
      "--baud, or --gpib-ni, or --gpib-cec (with --gpib-library for these two), or\n"
      "--prologix with --address, or --visa (with --baud for a serial resource and\n"
      "--visa-library). A serial device may be tcp://HOST:PORT, a serial device\n"
      "server; its line is taken to run at --baud, or at N of tcp://HOST:PORT?baud=N\n"
      "(also for --prologix), and a download ends once that line has carried it.\n";
  return {
      {"send", "FILE", "download a waveform file to the generator (Send Data / Waveform)", LinkSwitches(), route,
       RunSend},
      {"trigger", "SOURCE", "set the trigger source (Trigger menu)",
       LinkSwitches({{"rate", 0, "HZ", "internal trigger rate, 0.001 .. 10000 Hz (default 1000.0)"},
                     {"fire", 0, "N", "mouse: press TRIGGER! N times, 0 .. 99999 (default 0)"}}),
       "SOURCE is line, mouse, internal, ext-positive, ext-negative, keypad or none.\n", RunTrigger},
      {"rate", "HZ", "set the sample frequency, 0.001 .. 40000000 Hz", LinkSwitches(), route, RunRate},
      {"local", "", "return the generator to local control (Enable Local)", LinkSwitches(), route, RunLocal},
      {"ascii", "FILE", "send a file of generator commands, one a word, unchecked", LinkSwitches(), route, RunAscii},
      {"idn", "", "print the generator's identification", LinkSwitches(), route, RunIdn},
  };
}
