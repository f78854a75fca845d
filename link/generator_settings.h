#pragma once

#include <string>

#include "link/link_result.h"

struct LinkState;
struct Waveform;
class MessageBoxes;
class Toolkit;

// What one call of SendSetting sends; a trigger source of the form is the
// kind LineTrigger plus its number.
enum class SettingKind {
  None = 0,                  // nothing
  Amplitude = 1,             // "AMPL%fVP"
  SampleRate = 2,            // "FSMP%f"
  Offset = 3,                // "OFFS%f"
  LineTrigger = 4,           // function select, "TSRC4"
  MouseTrigger = 5,          // function select, "TSRC0", then the trigger button form
  InternalTrigger = 6,       // function select, "TRAT%f", "TSRC1"
  PositiveSlopeTrigger = 7,  // function select, "TSRC2"
  NegativeSlopeTrigger = 8,  // function select, "TSRC3"
  KeypadTrigger = 9,         // function select, "TSRC0"
};

// The kind's last command text, formatted from the waveform's settings (the
// amplitude is 0.0 for a DC waveform); empty for SettingKind::None.
std::string SettingCommandText(SettingKind kind, const Waveform& waveform);

// NoAddress, after the "Error:" box asking for the address, when the
// generator's address has not been set.
LinkResult CheckAddress(const LinkState& link, MessageBoxes& boxes);

// Sends the commands of one kind; the link then ends the setting (over
// NI-488 the generator goes back to local control), and for MouseTrigger it
// runs the trigger button form.
LinkResult SendSetting(LinkState& link, Toolkit& toolkit, const Waveform& waveform, SettingKind kind);
// "FUNC5", and for an FG812 also "MTYP5" and "MENA1".
LinkResult SendFunctionSelect(LinkState& link, MessageBoxes& boxes);

// Menu commands; each returns the first failure of its exchanges. The
// sample rate is set in the waveform, and sent while a route is set up;
// the trigger form sets the waveform's trigger source and rate.
LinkResult PromptSampleRate(LinkState& link, Toolkit& toolkit, Waveform& waveform);
LinkResult EnableLocal(LinkState& link, MessageBoxes& boxes);
LinkResult RunTriggerForm(LinkState& link, Toolkit& toolkit, Waveform& waveform);

// The "TRIGGER!" button's action: sends "*TRG".
LinkResult TriggerButtonPressed(LinkState& link, MessageBoxes& boxes);
