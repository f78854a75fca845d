#include "cli/link_plan.h"

#include <utility>

#include "app/link_rows.h"
#include "link/link_form.h"
#include "link/link_settings.h"

namespace {

constexpr NamedLabel kBauds[] = {{"19200", "19.2k Baud"}, {"9600", "9600 Baud"}, {"2400", "2400 Baud"}};
constexpr NamedLabel kSources[] = {{"line", "Line (50Hz/60Hz)"},      {"mouse", "P.C. Mouse"},
                                   {"internal", "Internal"},          {"ext-positive", "Ext. Positive"},
                                   {"ext-negative", "Ext. Negative"}, {"keypad", "FG81X Keypad"}};

// A GPIB bus address as the form takes it: 0 .. 30.
bool IsBusAddress(const std::string& value) {
  int address = 0;
  return ParseCount(value, address) && address <= 30;
}

// The link form's answer for the route's resource, by the fields' labels.
FormAnswer ResourceAnswer(const Route& route, const std::string& resource, const Form& form, std::string& error) {
  LinkFormAnswer answer;
  error = route.Parse(resource, answer);
  FormAnswer labelled{FormId::LinkSelection, {}, {}, 0, "Okay", "--link " + resource};
  const std::vector<FormField>& fields = form.description.fields;
  for (const int field : answer.on) labelled.switches.emplace_back(fields[static_cast<std::size_t>(field)].label, true);
  for (const auto& [field, text] : answer.texts) {
    labelled.texts.emplace_back(fields[static_cast<std::size_t>(field)].label, text);
  }
  return labelled;
}

}  // namespace

std::string PlanLink(const ParsedSwitches& parsed, CliRun& run, Step& step) {
  const int routes = parsed.Has("link") + parsed.Has("serial") + parsed.Has("gpib-ni") + parsed.Has("gpib-cec") +
                     parsed.Has("prologix") + parsed.Has("visa");
  if (routes != 1) return "needs one of --link, --serial, --gpib-ni, --gpib-cec, --prologix and --visa";
  const std::string resource = parsed.Value("link");
  const Route* route = parsed.Has("link") ? run.session.link.routes.Claiming(resource) : nullptr;
  if (parsed.Has("link") && route == nullptr) return "--link " + resource + ": no route takes it";
  const std::string_view routeName = route != nullptr ? route->Name() : "";
  const bool serial = parsed.Has("serial");
  const bool visa = parsed.Has("visa") || routeName == "visa";
  const bool gpib = parsed.Has("gpib-ni") || parsed.Has("gpib-cec") || routeName == "ni" || routeName == "cec";
  if (parsed.Has("baud") && !serial && !parsed.Has("visa")) return "--baud belongs to --serial and --visa";
  if (parsed.Has("gpib-library") && !gpib) return "--gpib-library belongs to --gpib-ni and --gpib-cec";
  if (parsed.Has("address") && !parsed.Has("prologix")) return "--address belongs to --prologix";
  if (parsed.Has("visa-library") && !visa) return "--visa-library belongs to --visa";
  for (const char* name : {"address", "gpib-cec"}) {
    if (parsed.Has(name) && !IsBusAddress(parsed.Value(name))) return "--" + std::string(name) + " must be 0 .. 30";
  }
  const std::string baud = parsed.Has("baud") ? parsed.Value("baud") : "9600";
  const char* baudLabel = LabelOf(kBauds, baud);
  if (baudLabel == nullptr) return "--baud must be 19200, 9600 or 2400";
  FormAnswer form{FormId::LinkSelection, {}, {}, 0, "Okay", ""};
  if (route != nullptr) {
    std::string error;
    form = ResourceAnswer(*route, resource, run.session.link.linkForm, error);
    if (!error.empty()) return "--link " + resource + ": " + error;
  } else if (serial) {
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
  } else {
    const bool national = parsed.Has("gpib-ni");
    form.switches = {{"GPIB", true}, {national ? "National" : "CEC", true}};
    form.texts = {{national ? "Dev:" : "Address:", parsed.Value(national ? "gpib-ni" : "gpib-cec")}};
    form.source = national ? "--gpib-ni " + parsed.Value("gpib-ni") : "--gpib-cec " + parsed.Value("gpib-cec");
  }
  if (visa) {
    const std::string library = parsed.Value("visa-library");
    if (!run.visa.Load(library) && !library.empty()) Fail("--visa-library " + library + ": " + run.visa.LoadError());
  }
  if (gpib) {
    const std::string library = parsed.Value("gpib-library");
    if (!run.ni488.Load(library) && !library.empty()) Fail("--gpib-library " + library + ": " + run.ni488.LoadError());
  }
  if (parsed.Has("trace")) run.TraceTo(parsed.Value("trace"));
  step.forms.push_back(std::move(form));
  step.linkCommand = LinkFormRow;
  return "";
}

std::string PlanTrigger(const std::string& source, const ParsedSwitches& parsed, Step& step) {
  FormAnswer form{FormId::TriggerSource, {}, {}, 0, "Okay", source};
  if (source == "none") {
    for (const NamedLabel& entry : kSources) form.switches.emplace_back(entry.label, false);
  } else if (const char* label = LabelOf(kSources, source)) {
    form.switches.emplace_back(label, true);
  } else {
    return "unknown trigger source " + source;
  }
  if (parsed.Has("rate")) {
    form.texts.emplace_back("Rate in Hz:\n1mHz to 10kHz.", parsed.Value("rate"));
    form.source += " --rate " + parsed.Value("rate");
  }
  step = Step{{}, {std::move(form)}, "", {}, TriggerFormRow};
  if (parsed.Has("fire") && source != "mouse") return "--fire belongs to the mouse source";
  if (source == "mouse") {
    int presses = 0;
    if (parsed.Has("fire") && !ParseCount(parsed.Value("fire"), presses)) return "--fire needs a count, 0 .. 99999";
    step.forms.push_back({FormId::TriggerWhenReady, {}, {}, presses, "DONE", "--fire"});
  }
  return "";
}
