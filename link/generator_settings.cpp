#include "link/generator_settings.h"

#include "core/number_entry.h"
#include "core/text_catalogue.h"
#include "core/text_format.h"
#include "link/command_channel.h"
#include "link/generator_link.h"
#include "link/link_settings.h"
#include "model/waveform.h"
#include "link/trigger_form.h"
#include "platform/toolkit.h"

namespace {

// The note boxes of the trigger-source form stand with their corner here.
constexpr int kNoteX = 100;
constexpr int kNoteY = 50;

bool SelectsFunction(SettingKind kind) { return kind >= SettingKind::LineTrigger; }

// Shows the trigger button form until "DONE" (or whatever else) ends it;
// each press of "TRIGGER!" sends one trigger on the way (and keeps the form
// running).
LinkResult RunTriggerButtonForm(LinkState& link, Toolkit& toolkit) {
  Form& form = link.triggerButtonForm;
  LinkResult result;
  form.action = [&link, &toolkit, &result](int) {
    KeepFirstFailure(result, TriggerButtonPressed(link, toolkit));
    return 0;
  };
  toolkit.ShowForm(form, -1, -1);
  toolkit.RunForm(form, TriggerDoneField);
  toolkit.HideForm(form);
  form.action = nullptr;
  return result;
}

// What the active link's operation gave; NoLink with none set up.
template <typename Operation>
LinkResult WithLink(LinkState& state, MessageBoxes& boxes, Operation operation) {
  GeneratorLink* link = state.active.get();
  if (link == nullptr) return Outcome(LinkOutcome::NoLink);
  return ShowBoxes(boxes, operation(*link));
}

SettingKind KindOfTriggerSource(std::int16_t source) {
  return source == TriggerNone ? SettingKind::None : static_cast<SettingKind>(source + static_cast<int>(SettingKind::LineTrigger));
}

// Checks the form's rate text; stores the rate and returns true when it is
// acceptable, else shows why not.
bool TakeTriggerRate(MessageBoxes& boxes, Waveform& waveform, const std::string& text) {
  if (!RealCharactersValid(text)) {
    ShowBox(boxes, BoxId::NumericOnly, kNoteX, kNoteY);
    return false;
  }
  const double rate = ConvertRealText(text);
  if (rate < LowestTriggerRate || rate > HighestTriggerRate) {
    ShowBox(boxes, BoxId::TriggerRateOutOfRange, kNoteX, kNoteY);
    return false;
  }
  waveform.triggerRate = rate;
  return true;
}

}  // namespace

namespace {

Form BuildTriggerButtonForm() {
  FormDescription description;
  description.id = FormId::TriggerWhenReady;
  description.title = FormTitle(description.id);
  description.width = 208;
  description.height = 64;
  description.fields = {
      ExitButtonField(TriggerDoneField, "DONE", 'D', {16, 20, 80, 28}),
      ActionButtonField(TriggerPressField, "TRIGGER!", 'T', {112, 20, 80, 28}),
  };
  return MakeForm(std::move(description));
}

}  // namespace

Form MakeTriggerButtonForm() { return BuiltOnce<BuildTriggerButtonForm>(); }

std::string SettingCommandText(SettingKind kind, const Waveform& waveform) {
  switch (kind) {
    case SettingKind::None: return "";
    case SettingKind::Amplitude:
      return Format("AMPL%fVP", waveform.isDc() ? 0.0 : static_cast<double>(waveform.amplitudeVpp()));
    case SettingKind::SampleRate: return Format("FSMP%f", static_cast<double>(waveform.sampleRate));
    case SettingKind::Offset: return Format("OFFS%f", static_cast<double>(waveform.offsetVolts));
    case SettingKind::LineTrigger: return "TSRC4";
    case SettingKind::MouseTrigger: return "TSRC0";
    case SettingKind::InternalTrigger: return "TSRC1";
    case SettingKind::PositiveSlopeTrigger: return "TSRC2";
    case SettingKind::NegativeSlopeTrigger: return "TSRC3";
    case SettingKind::KeypadTrigger: return "TSRC0";
  }
  return "";
}

LinkResult CheckAddress(const LinkState& link, MessageBoxes& boxes) {
  if (link.settings.address >= 0) return {};
  return ShowBoxes(boxes, Outcome(LinkOutcome::NoAddress, BoxId::AddressNotSet));
}

LinkResult SendSetting(LinkState& state, Toolkit& toolkit, const Waveform& waveform, SettingKind kind) {
  LinkResult result = CheckAddress(state, toolkit);
  if (!result.Ok()) return result;
  const LinkSettings& link = state.settings;
  if (SelectsFunction(kind)) KeepFirstFailure(result, SendFunctionSelect(state, toolkit));
  if (kind == SettingKind::InternalTrigger) {
    KeepFirstFailure(result, SendCommand(state, toolkit, link.address, Format("TRAT%f", waveform.triggerRate)));
  }
  const std::string text = SettingCommandText(kind, waveform);
  if (!text.empty()) KeepFirstFailure(result, SendCommand(state, toolkit, link.address, text));
  KeepFirstFailure(result, WithLink(state, toolkit, [&](GeneratorLink& l) { return l.EndSettings(link.address); }));
  if (kind == SettingKind::MouseTrigger) KeepFirstFailure(result, RunTriggerButtonForm(state, toolkit));
  return result;
}

LinkResult SendFunctionSelect(LinkState& state, MessageBoxes& boxes) {
  const LinkSettings& link = state.settings;
  LinkResult result = SendCommand(state, boxes, link.address, "FUNC5");
  if (link.model == GeneratorModel::FG812) {
    KeepFirstFailure(result, SendCommand(state, boxes, link.address, "MTYP5"));
    KeepFirstFailure(result, SendCommand(state, boxes, link.address, "MENA1"));
  }
  return result;
}

LinkResult TriggerButtonPressed(LinkState& link, MessageBoxes& boxes) {
  const LinkResult result = CheckAddress(link, boxes);
  if (!result.Ok()) return result;
  return SendCommand(link, boxes, link.settings.address, "*TRG");
}

LinkResult PromptSampleRate(LinkState& link, Toolkit& toolkit, Waveform& waveform) {
  const float rate = EnterReal(toolkit, PromptOf(PromptId::SampleRate),
                               LowestSampleRate, HighestSampleRate);
  if (rate == 0.0f) return {};
  waveform.sampleRate = rate;
  if (link.route == nullptr) return {};
  return SendSetting(link, toolkit, waveform, SettingKind::SampleRate);
}

LinkResult EnableLocal(LinkState& state, MessageBoxes& boxes) {
  const LinkSettings& link = state.settings;
  if (!link.ready) return Outcome(LinkOutcome::NoLink);
  return WithLink(state, boxes, [&](GeneratorLink& l) { return l.GoToLocal(link.address); });
}

LinkResult RunTriggerForm(LinkState& state, Toolkit& toolkit, Waveform& waveform) {
  Form& form = state.triggerForm;
  toolkit.ShowForm(form, -1, -1);
  SettingKind kind = SettingKind::None;
  bool okay = false;
  while (!okay) {
    const FieldId result = toolkit.RunForm(form, TriggerLineField);
    if (result == TriggerCancelField) break;
    if (result != TriggerOkayField) continue;
    const TriggerFormValues values = ReadTriggerForm(form);
    waveform.triggerSource = values.source;
    kind = KindOfTriggerSource(waveform.triggerSource);
    okay = TakeTriggerRate(toolkit, waveform, values.rate);
  }
  toolkit.HideForm(form);
  if (!okay) return {};

  LinkResult result = QueryIdentity(state, toolkit);
  const LinkSettings& link = state.settings;
  if (link.model != GeneratorModel::None) KeepFirstFailure(result, SendSetting(state, toolkit, waveform, kind));
  if (kind == SettingKind::None) {
    if (link.model == GeneratorModel::FG812) KeepFirstFailure(result, SendCommand(state, toolkit, link.address, "MENA0"));
    if (link.model == GeneratorModel::FG817) KeepFirstFailure(result, SendCommand(state, toolkit, link.address, "TSRC5"));
  }
  return result;
}
