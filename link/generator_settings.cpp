#include "link/generator_settings.h"

#include "core/number_entry.h"
#include "app/session.h"
#include "core/text_format.h"
#include "link/command_channel.h"
#include "link/generator_link.h"
#include "link/trigger_form.h"
#include "platform/toolkit.h"

namespace {

constexpr int kTriggerDoneField = 0;

// The note boxes of the trigger-source form stand with their corner here.
constexpr int kNoteX = 100;
constexpr int kNoteY = 50;

bool SelectsFunction(SettingKind kind) { return kind >= LineTrigger; }

// Shows the trigger button form until "DONE" (or whatever else) ends it;
// each press of "TRIGGER!" sends one trigger on the way (and keeps the form
// running).
LinkResult RunTriggerButtonForm(Session& session) {
  Form& form = session.link.triggerButtonForm;
  LinkResult result;
  form.action = [&session, &result](int) {
    KeepFirstFailure(result, TriggerButtonPressed(session));
    return 0;
  };
  session.toolkit.ShowForm(form, -1, -1);
  session.toolkit.RunForm(form, kTriggerDoneField);
  session.toolkit.HideForm(form);
  form.action = nullptr;
  return result;
}

// What the active link's operation gave; NoLink with none set up.
template <typename Operation>
LinkResult WithLink(Session& session, Operation operation) {
  GeneratorLink* link = session.link.active.get();
  if (link == nullptr) return Outcome(LinkOutcome::NoLink);
  return ShowBoxes(session.toolkit, operation(*link));
}

// The trigger source the form's choices stand for: the first choice that is
// on, or TriggerNone.
std::int16_t ChosenTriggerSource(const Form& form) {
  for (int i = 0; i < TriggerChoiceCount; ++i) {
    if (form.state.on[i]) return static_cast<std::int16_t>(i);
  }
  return TriggerNone;
}

SettingKind KindOfTriggerSource(std::int16_t source) {
  return source == TriggerNone ? NoSetting : static_cast<SettingKind>(source + LineTrigger);
}

// Checks the form's rate text; stores the rate and returns true when it is
// acceptable, else shows why not.
bool TakeTriggerRate(Session& session, const std::string& text) {
  if (!RealCharactersValid(text)) {
    session.toolkit.ShowMessageBox(kNoteX, kNoteY, "Note:", "Numeric values only!");
    return false;
  }
  const double rate = ConvertRealText(text);
  if (rate < LowestTriggerRate || rate > HighestTriggerRate) {
    session.toolkit.ShowMessageBox(kNoteX, kNoteY, "Note:",
                                   "Internal trigger rate out of range.\n"
                                   "Min=1mHz, Max=10kHz.  Please try again.");
    return false;
  }
  session.waveform.triggerRate = rate;
  return true;
}

}  // namespace

namespace {

Form BuildTriggerButtonForm() {
  FormDescription description;
  description.title = "Trigger When Ready...";
  description.width = 208;
  description.height = 64;
  description.fields = {
      ExitButtonField("DONE", 'D', {16, 20, 80, 28}),
      ActionButtonField("TRIGGER!", 'T', {112, 20, 80, 28}),
  };
  return MakeForm(std::move(description));
}

}  // namespace

Form MakeTriggerButtonForm() { return BuiltOnce<BuildTriggerButtonForm>(); }

std::string SettingCommandText(SettingKind kind, const Waveform& waveform) {
  switch (kind) {
    case NoSetting: return "";
    case AmplitudeSetting:
      return Format("AMPL%fVP", waveform.isDc() ? 0.0 : static_cast<double>(waveform.amplitudeVpp()));
    case SampleRateSetting: return Format("FSMP%f", static_cast<double>(waveform.sampleRate));
    case OffsetSetting: return Format("OFFS%f", static_cast<double>(waveform.offsetVolts));
    case LineTrigger: return "TSRC4";
    case MouseTrigger: return "TSRC0";
    case InternalTrigger: return "TSRC1";
    case PositiveSlopeTrigger: return "TSRC2";
    case NegativeSlopeTrigger: return "TSRC3";
    case KeypadTrigger: return "TSRC0";
  }
  return "";
}

LinkResult CheckAddress(Session& session) {
  if (session.link.settings.address >= 0) return {};
  return ShowBoxes(session.toolkit, Outcome(LinkOutcome::NoAddress, "Error:",
                                            "You need to set the FG81X address.\n"
                                            "Use the RS232/GPIB menu to assign the address."));
}

LinkResult SendSetting(Session& session, SettingKind kind) {
  LinkResult result = CheckAddress(session);
  if (!result.Ok()) return result;
  const LinkSettings& link = session.link.settings;
  if (SelectsFunction(kind)) KeepFirstFailure(result, SendFunctionSelect(session));
  if (kind == InternalTrigger) {
    KeepFirstFailure(result, SendCommand(session, link.address, Format("TRAT%f", session.waveform.triggerRate)));
  }
  const std::string text = SettingCommandText(kind, session.waveform);
  if (!text.empty()) KeepFirstFailure(result, SendCommand(session, link.address, text));
  KeepFirstFailure(result, WithLink(session, [&](GeneratorLink& l) { return l.EndSettings(link.address); }));
  if (kind == MouseTrigger) KeepFirstFailure(result, RunTriggerButtonForm(session));
  return result;
}

LinkResult SendFunctionSelect(Session& session) {
  const LinkSettings& link = session.link.settings;
  LinkResult result = SendCommand(session, link.address, "FUNC5");
  if (link.model == ModelFG812) {
    KeepFirstFailure(result, SendCommand(session, link.address, "MTYP5"));
    KeepFirstFailure(result, SendCommand(session, link.address, "MENA1"));
  }
  return result;
}

LinkResult TriggerButtonPressed(Session& session) {
  const LinkResult result = CheckAddress(session);
  if (!result.Ok()) return result;
  return SendCommand(session, session.link.settings.address, "*TRG");
}

LinkResult PromptSampleRate(Session& session) {
  const float rate = EnterReal(session.toolkit,
                               "Enter the sample frequency in Hertz.\n Min= 0.001Hz. Max= 40000000 Hz.",
                               LowestSampleRate, HighestSampleRate);
  if (rate == 0.0f) return {};
  session.waveform.sampleRate = rate;
  if (session.link.settings.interface == NoInterface) return {};
  return SendSetting(session, SampleRateSetting);
}

LinkResult EnableLocal(Session& session) {
  const LinkSettings& link = session.link.settings;
  if (link.linkReady != 1) return Outcome(LinkOutcome::NoLink);
  return WithLink(session, [&](GeneratorLink& l) { return l.GoToLocal(link.address); });
}

LinkResult RunTriggerForm(Session& session) {
  Form& form = session.link.triggerForm;
  Toolkit& toolkit = session.toolkit;
  toolkit.ShowForm(form, -1, -1);
  SettingKind kind = NoSetting;
  bool okay = false;
  while (!okay) {
    const int result = toolkit.RunForm(form, 0);
    if (result == TriggerCancelField) break;
    if (result != TriggerOkayField) continue;
    session.waveform.triggerSource = ChosenTriggerSource(form);
    kind = KindOfTriggerSource(session.waveform.triggerSource);
    okay = TakeTriggerRate(session, form.state.text[TriggerRateField]);
  }
  toolkit.HideForm(form);
  if (!okay) return {};

  LinkResult result = QueryIdentity(session);
  const LinkSettings& link = session.link.settings;
  if (link.model != NoModel) KeepFirstFailure(result, SendSetting(session, kind));
  if (kind == NoSetting) {
    if (link.model == ModelFG812) KeepFirstFailure(result, SendCommand(session, link.address, "MENA0"));
    if (link.model == ModelFG817) KeepFirstFailure(result, SendCommand(session, link.address, "TSRC5"));
  }
  return result;
}
