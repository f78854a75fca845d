#include "link/trigger_form.h"

#include "core/text_format.h"
#include "core/text_catalogue.h"
#include "model/waveform.h"

namespace {

// Layout in pixels: two columns of three choices (the external sources and
// the keypad on the left, line, mouse and internal on the right), the rate
// entry below them, the two buttons side by side at the bottom right.
constexpr int kLeftColumn = 16;
constexpr int kRightColumn = 176;
constexpr int kColumnWidth = 144;
constexpr int kRowTop = 16;
constexpr int kRowHeight = 24;
constexpr int kChoiceHeight = 20;
constexpr int kButtonTop = 152;

Box ChoiceBox(int column, int row) { return {column, kRowTop + row * kRowHeight, kColumnWidth, kChoiceHeight}; }

Box ButtonBox(int left) { return {left, kButtonTop, 64, 24}; }

}  // namespace

namespace {

Form BuildTriggerSourceForm() {
  FormDescription description;
  description.id = FormId::TriggerSource;
  description.title = FormTitle(description.id);
  description.width = 336;
  description.height = 192;
  description.groups = {FormGroup{true}};
  // The left column, then the right one, each top to bottom.
  description.tabOrder = {TriggerPositiveField, TriggerNegativeField, TriggerKeypadField, TriggerLineField,
                          TriggerMouseField,    TriggerInternalField, TriggerRateField,   TriggerOkayField,
                          TriggerCancelField};
  description.fields = {
      OptionField(TriggerLineField, "Line (50Hz/60Hz)", 0, 0, ChoiceBox(kRightColumn, 0)),
      OptionField(TriggerMouseField, "P.C. Mouse", 0, 0, ChoiceBox(kRightColumn, 1)),
      OptionField(TriggerInternalField, "Internal", 0, 0, ChoiceBox(kRightColumn, 2), true),
      OptionField(TriggerPositiveField, "Ext. Positive", 0, 0, ChoiceBox(kLeftColumn, 0)),
      OptionField(TriggerNegativeField, "Ext. Negative", 0, 0, ChoiceBox(kLeftColumn, 1)),
      OptionField(TriggerKeypadField, "FG81X Keypad", 0, 0, ChoiceBox(kLeftColumn, 2)),
      TextEntryField(TriggerRateField, "Rate in Hz:\n1mHz to 10kHz.", 0, {kLeftColumn, 90, kColumnWidth, 56},
                     TriggerRateTextLength, "1000.0"),
      ExitButtonField(TriggerOkayField, "Okay", 'O', ButtonBox(176)),
      ExitButtonField(TriggerCancelField, "Cancel", 'C', ButtonBox(256)),
  };
  return MakeForm(std::move(description));
}

}  // namespace

Form MakeTriggerSourceForm() { return BuiltOnce<BuildTriggerSourceForm>(); }

std::string TriggerRateText(double rate) {
  std::string text = Format("%5.3lf", rate);
  for (int decimals = 2; decimals >= 0 && text.size() > static_cast<size_t>(TriggerRateTextLength); --decimals) {
    text = Format("%.*f", decimals, rate);
  }
  return text;
}

TriggerFormValues ReadTriggerForm(const Form& form) {
  TriggerFormValues values{TriggerNone, form.state.Text(TriggerRateField)};
  // The first choice that is on.
  for (int source = TriggerChoiceCount - 1; source >= 0; --source) {
    if (form.state.On(source)) values.source = static_cast<std::int16_t>(source);
  }
  return values;
}

void ShowTriggerForm(Form& form, const TriggerFormValues& values) {
  for (int source = 0; source < TriggerChoiceCount; ++source) form.state.SetOn(source, source == values.source);
  form.state.SetText(TriggerRateField, values.rate);
}

void ShowTriggerSettings(Form& form, const WaveformContent& waveform) {
  ShowTriggerForm(form, {waveform.triggerSource, TriggerRateText(waveform.triggerRate)});
}
