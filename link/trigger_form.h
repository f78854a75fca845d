#pragma once

#include <string>

#include "platform/form.h"

class WaveformContent;

// Field numbers of the trigger-source form. The six source choices are
// fields 0 to 5, numbered like the TriggerSource values they stand for.
inline constexpr int TriggerChoiceCount = 6;
inline constexpr int TriggerRateField = 6;
inline constexpr int TriggerOkayField = 7;
inline constexpr int TriggerCancelField = 8;
// Longest text of the rate entry.
inline constexpr int TriggerRateTextLength = 8;

// "FG81X Trigger Source": six source choices in one group that may have
// none on ("Internal" on at first), the rate entry ("1000.0" at first),
// "Okay" and "Cancel".
Form MakeTriggerSourceForm();

// The rate as the form's 8-character rate entry shows it: three decimals,
// fewer where the text would not fit.
std::string TriggerRateText(double rate);
// The form shows the waveform's trigger source (no choice for none) and
// rate, as a waveform file just loaded gives them.
void ShowTriggerSettings(Form& form, const WaveformContent& waveform);
