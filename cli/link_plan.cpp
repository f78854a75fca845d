#include "cli/link_plan.h"

#include <utility>

#include "app/link_rows.h"
#include "link/link_form.h"
#include "link/link_settings.h"
#include "link/trigger_form.h"

namespace {

constexpr NamedField kBauds[] = {
    {"19200", LinkItemBaud19200}, {"9600", LinkItemBaud9600}, {"2400", LinkItemBaud2400}};
constexpr NamedField kSources[] = {{"line", TriggerLineField},          {"mouse", TriggerMouseField},
                                   {"internal", TriggerInternalField},  {"ext-positive", TriggerPositiveField},
                                   {"ext-negative", TriggerNegativeField}, {"keypad", TriggerKeypadField}};

// A GPIB bus address as the form takes it: 0 .. 30.
bool IsBusAddress(const std::string& value) {
  int address = 0;
  return ParseCount(value, address) && address <= 30;
}

// The link form's answer for the route's resource.
FormAnswer ResourceAnswer(const Route& route, const std::string& resource, std::string& error) {
  LinkFormAnswer answer;
  error = route.Parse(resource, answer);
  FormAnswer form{FormId::LinkSelection, {}, {}, 0, LinkItemOkay, "--link " + resource};
  for (const FieldId field : answer.on) form.switches.emplace_back(field, true);
  form.texts.assign(answer.texts.begin(), answer.texts.end());
  return form;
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
  const FieldId baudField = FieldNamed(kBauds, baud);
  if (baudField == NoField) return "--baud must be 19200, 9600 or 2400";
  FormAnswer form{FormId::LinkSelection, {}, {}, 0, LinkItemOkay, ""};
  if (route != nullptr) {
    std::string error;
    form = ResourceAnswer(*route, resource, error);
    if (!error.empty()) return "--link " + resource + ": " + error;
  } else if (serial) {
    run.session.options.com1Device = parsed.Value("serial");
    form.switches = {{LinkItemRs232, true}, {baudField, true}, {LinkItemCom1, true}};
    form.source = "--serial " + parsed.Value("serial");
  } else if (parsed.Has("prologix")) {
    const std::string address = parsed.Has("address") ? parsed.Value("address") : "19";
    form.switches = {{LinkItemGpib, true}, {LinkItemAdapter, true}};
    form.texts = {{LinkItemAddress, address}, {LinkItemAdapterDevice, parsed.Value("prologix")}};
    form.source = "--prologix " + parsed.Value("prologix") + " --address " + address;
  } else if (visa) {
    form.switches = {{LinkItemVisa, true}, {baudField, true}};
    form.texts = {{LinkItemResource, parsed.Value("visa")}};
    form.source = "--visa " + parsed.Value("visa");
  } else {
    const bool national = parsed.Has("gpib-ni");
    form.switches = {{LinkItemGpib, true}, {national ? LinkItemNational : LinkItemCec, true}};
    form.texts = {{national ? LinkItemDevice : LinkItemAddress, parsed.Value(national ? "gpib-ni" : "gpib-cec")}};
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
  FormAnswer form{FormId::TriggerSource, {}, {}, 0, TriggerOkayField, source};
  if (source == "none") {
    for (const NamedField& entry : kSources) form.switches.emplace_back(entry.field, false);
  } else if (const FieldId field = FieldNamed(kSources, source); field != NoField) {
    form.switches.emplace_back(field, true);
  } else {
    return "unknown trigger source " + source;
  }
  if (parsed.Has("rate")) {
    form.texts.emplace_back(TriggerRateField, parsed.Value("rate"));
    form.source += " --rate " + parsed.Value("rate");
  }
  step = Step{{}, {std::move(form)}, "", {}, TriggerFormRow};
  if (parsed.Has("fire") && source != "mouse") return "--fire belongs to the mouse source";
  if (source == "mouse") {
    int presses = 0;
    if (parsed.Has("fire") && !ParseCount(parsed.Value("fire"), presses)) return "--fire needs a count, 0 .. 99999";
    step.forms.push_back({FormId::TriggerWhenReady, {}, {}, presses, TriggerDoneField, "--fire"});
  }
  return "";
}
