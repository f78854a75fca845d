#include "link/trigger_form.h"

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

FormField Choice(const char* label, int column, int row, bool on) {
  FormField field;
  field.kind = FieldKind::Option;
  field.label = label;
  field.group = 0;
  field.box = {column, kRowTop + row * kRowHeight, kColumnWidth, kChoiceHeight};
  field.initiallyOn = on;
  return field;
}

FormField Button(const char* label, char hotKey, int left) {
  FormField field;
  field.kind = FieldKind::ExitButton;
  field.label = label;
  field.hotKey = hotKey;
  field.box = {left, 152, 64, 24};
  return field;
}

}  // namespace

Form MakeTriggerSourceForm() {
  FormDescription description;
  description.title = "FG81X Trigger Source";
  description.width = 336;
  description.height = 192;
  description.groups = {FormGroup{true}};

  FormField rate;
  rate.kind = FieldKind::TextEntry;
  rate.label = "Rate in Hz:\n1mHz to 10kHz.";
  rate.box = {kLeftColumn, 96, 2 * kColumnWidth, 40};
  rate.maxLength = TriggerRateTextLength;
  rate.initialText = "1000.0";

  description.fields = {
      Choice("Line (50Hz/60Hz)", kRightColumn, 0, false),
      Choice("P.C. Mouse", kRightColumn, 1, false),
      Choice("Internal", kRightColumn, 2, true),
      Choice("Ext. Positive", kLeftColumn, 0, false),
      Choice("Ext. Negative", kLeftColumn, 1, false),
      Choice("FG81X Keypad", kLeftColumn, 2, false),
      rate,
      Button("Okay", 'O', 176),
      Button("Cancel", 'C', 256),
  };
  return MakeForm(std::move(description));
}
