#include "cli/process_steps.h"

#include <cstdlib>
#include <utility>

#include "cli/cli_run.h"
#include "core/text_format.h"
#include "synth/process_forms.h"

namespace {

constexpr NamedField kFilterKinds[] = {{"lowpass", FilterItemLowPass},
                                       {"highpass", FilterItemHighPass},
                                       {"bandpass", FilterItemBandPass},
                                       {"smooth", FilterItemSmoothing}};
constexpr NamedField kNoiseKinds[] = {{"gauss", NoiseItemGaussian}, {"uniform", NoiseItemUniform}};
constexpr NamedField kFilterModes[] = {{"periodic", FilterItemPeriodic}, {"one-shot", FilterItemOneShot}};

std::string PlanFilter(const std::string& value, FormAnswer& form) {
  const std::vector<std::string> parts = SplitValue(value, ':');
  const std::string source = "--filter " + value;
  if (parts.size() < 2 || parts.size() > 4) return source + ": needs KIND:CORNER[:ORDER][:periodic|one-shot]";
  const FieldId kind = FieldNamed(kFilterKinds, parts[0]);
  if (kind == NoField) return source + ": unknown filter " + parts[0] + " (lowpass, highpass, bandpass or smooth)";
  form = {FormId::Filter, {{kind, true}}, {}, 0, FilterItemOkay, source};
  const bool band = parts[0] == "bandpass";
  std::string corner = parts[1], upper;
  if (band) {
    const std::size_t dash = corner.find('-', 1);
    if (dash == std::string::npos) return source + ": bandpass needs LOW-HIGH";
    upper = HertzText(corner.substr(dash + 1));
    corner = corner.substr(0, dash);
    if (upper.empty()) return source + ": " + parts[1] + " is no frequency";
  }
  corner = HertzText(corner);
  if (corner.empty()) return source + ": " + parts[1] + " is no frequency";
  form.texts = {{FilterItemCorner, corner},
                {FilterItemUpperCorner, upper},
                {FilterItemOrder, parts[0] == "smooth" ? "1" : "2"}};
  for (std::size_t i = 2; i < parts.size(); ++i) {
    if (const FieldId mode = FieldNamed(kFilterModes, parts[i]); mode != NoField) {
      form.switches.emplace_back(mode, true);
    } else if (i == 2) {
      form.texts.back().second = parts[i];
    } else {
      return source + ": unexpected " + parts[i];
    }
  }
  return "";
}

std::string PlanNoise(const std::string& value, FormAnswer& form) {
  const std::vector<std::string> parts = SplitValue(value, ':');
  const std::string source = "--noise " + value;
  if (parts.size() < 2 || parts.size() > 3) return source + ": needs gauss|uniform:RMS[:SEED]";
  const FieldId kind = FieldNamed(kNoiseKinds, parts[0]);
  if (kind == NoField) return source + ": unknown noise " + parts[0] + " (gauss or uniform)";
  form = {FormId::AddNoise,
          {{kind, true}},
          {{NoiseItemRms, parts[1]}, {NoiseItemSeed, parts.size() > 2 ? parts[2] : "1"}},
          0,
          NoiseItemOkay,
          source};
  return "";
}

// --insert FILE[:POINT]: the file picked, the point typed (appended when
// no point is given).
void PlanInsert(const std::string& value, Step& step) {
  const std::string source = "--insert " + value;
  const std::size_t colon = value.rfind(':');
  int point = -1;
  std::string path = value;
  if (colon != std::string::npos && ParseCount(value.substr(colon + 1), point)) path = value.substr(0, colon);
  step.chosenFile = path;
  const auto insert = MenuCommand(MenuItemId::InsertFile);
  // With no point the file goes after the last point, as the editor's
  // prompt offers it.
  step.command = [insert, point, source](Session& session) {
    const int at = point < 0 ? session.waveform.pointCount() : point;
    dynamic_cast<CommandLineToolkit&>(session.toolkit).Answer(PromptAnswer{PromptId::InsertPoint, std::to_string(at), source});
    insert(session);
  };
}

}  // namespace

const std::vector<SwitchSpec>& ProcessSwitches() {
  static const std::vector<SwitchSpec> switches = {
      {"resample", 0, "N[:keep-duration|keep-rate][:periodic|one-shot]",
       "Process / Resample to N points, band-limited, keeping the\n"
       "duration (default; the sample frequency follows) or the\n"
       "sample frequency; periodic by the DFT (default) or one-shot\n"
       "by the sinc converter"},
      {"filter", 0, "KIND:CORNER[:ORDER][:periodic|one-shot]",
       "Process / Filter: KIND lowpass, highpass, bandpass (CORNER\n"
       "LOW-HIGH) or smooth; CORNER in Hz (k and M allowed); ORDER\n"
       "1 .. 8 (default 2; smooth: passes, default 1); periodic\n"
       "(default) or one-shot"},
      {"noise", 0, "gauss|uniform:RMS[:SEED]",
       "Process / Add Noise of RMS volts, from SEED (default 1)"},
      {"repeat", 0, "K", "Process / Repeat: the waveform K times over"},
      {"insert", 0, "FILE[:POINT]",
       "Process / Insert File: the points of the waveform FILE\n"
       "before POINT (default: after the last)"},
      {"normalise", 0, "", "Process / Normalise: the largest magnitude to 5 V"},
      {"remove-dc", 0, "", "Process / Remove DC: less the mean"},
      {"invert", 0, "", "Process / Invert: upside down within its own range"},
  };
  return switches;
}

std::string HertzText(const std::string& value) {
  if (value.empty()) return "";
  double scale = 1.0;
  std::string number = value;
  if (number.back() == 'k' || number.back() == 'K') {
    scale = 1e3;
    number.pop_back();
  } else if (number.back() == 'M') {
    scale = 1e6;
    number.pop_back();
  }
  if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos) return "";
  char* end = nullptr;
  const double hertz = std::strtod(number.c_str(), &end);
  if (*end != '\0') return "";
  // Without an exponent, which the form's numbers do not take.
  std::string text = Format("%.3f", hertz * scale);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string ResampleAnswer(const std::string& value, bool periodicByDefault, FormAnswer& form) {
  const std::vector<std::string> parts = SplitValue(value, ':');
  const std::string source = "--resample " + value;
  if (parts.empty() || parts.size() > 3) return source + ": needs N[:keep-duration|keep-rate][:periodic|one-shot]";
  form = {FormId::Resample,
          {{ResampleItemKeepDuration, true}, {periodicByDefault ? ResampleItemPeriodic : ResampleItemOneShot, true}},
          {{ResampleItemPoints, parts[0]}},
          0,
          ResampleItemOkay,
          source};
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "keep-duration" || parts[i] == "keep-rate") {
      form.switches[0].first = parts[i] == "keep-rate" ? ResampleItemKeepRate : ResampleItemKeepDuration;
    } else if (parts[i] == "periodic" || parts[i] == "one-shot") {
      form.switches[1].first = parts[i] == "periodic" ? ResampleItemPeriodic : ResampleItemOneShot;
    } else {
      return source + ": unexpected " + parts[i];
    }
  }
  return "";
}

bool PlanProcess(const GivenSwitch& given, Step& step, std::string& error) {
  const std::string& value = given.value;
  const std::string source = "--" + given.name + " " + value;
  if (given.name == "resample") {
    FormAnswer form;
    error = ResampleAnswer(value, true, form);
    step.forms.push_back(std::move(form));
    step.command = MenuCommand(MenuItemId::Resample);
  } else if (given.name == "filter" || given.name == "noise") {
    FormAnswer form;
    error = given.name == "filter" ? PlanFilter(value, form) : PlanNoise(value, form);
    step.forms.push_back(std::move(form));
    step.command = MenuCommand(given.name == "filter" ? MenuItemId::Filter : MenuItemId::AddNoise);
  } else if (given.name == "repeat") {
    step.prompts.push_back({PromptId::RepeatCount, value, source});
    step.command = MenuCommand(MenuItemId::Repeat);
  } else if (given.name == "insert") {
    PlanInsert(value, step);
  } else if (given.name == "normalise" || given.name == "remove-dc" || given.name == "invert") {
    const MenuItemId item = given.name == "normalise"   ? MenuItemId::Normalise
                            : given.name == "remove-dc" ? MenuItemId::RemoveDc
                                                        : MenuItemId::Invert;
    step.command = MenuCommand(item);
  } else {
    return false;
  }
  return true;
}
