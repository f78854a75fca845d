#pragma once

#include <cstdint>
#include <string>

#include "platform/form.h"

class WaveformContent;

// Field ids of the trigger-source form. The six source choices have the
// ids of the TriggerSource values they stand for.
enum TriggerFormField {
  TriggerLineField = 0,
  TriggerMouseField = 1,
  TriggerInternalField = 2,
  TriggerPositiveField = 3,
  TriggerNegativeField = 4,
  TriggerKeypadField = 5,
  TriggerRateField = 6,
  TriggerOkayField = 7,
  TriggerCancelField = 8,
};
inline constexpr int TriggerChoiceCount = 6;
// Longest text of the rate entry.
inline constexpr int TriggerRateTextLength = 8;

// "FG81X Trigger Source": six source choices in one group that may have
// none on ("Internal" on at first), the rate entry ("1000.0" at first),
// "Okay" and "Cancel".
Form MakeTriggerSourceForm();

// The rate as the form's 8-character rate entry shows it: three decimals,
// fewer where the text would not fit.
std::string TriggerRateText(double rate);
// What the form holds: the trigger source chosen (TriggerNone for no
// choice) and the rate's text as typed.
struct TriggerFormValues {
  std::int16_t source = 0;
  std::string rate;
  bool operator==(const TriggerFormValues&) const = default;
};
TriggerFormValues ReadTriggerForm(const Form& form);
void ShowTriggerForm(Form& form, const TriggerFormValues& values);

// The form shows the waveform's trigger source (no choice for none) and
// rate, as a waveform file just loaded gives them.
void ShowTriggerSettings(Form& form, const WaveformContent& waveform);
