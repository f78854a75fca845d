#pragma once

#include <string>

struct FormState;
struct LinkState;
struct ProgramOptions;

// The choices and texts of the link settings form, as they are kept from one
// run to the next. The defaults are the form's own at a first start.
struct RememberedLink {
  std::string route = "none";  // none, serial, gpib, visa
  std::string card = "cec";    // none, cec, national, adapter
  std::string port = "com2";   // none, com1, com2, device (portDevice)
  int baud = 9600;             // 19200, 9600, 2400; 0 for none
  std::string address = "19";
  std::string device = "FG81X";
  std::string portDevice{};
  std::string adapterDevice{};
  std::string resource = "GPIB0::19::INSTR";
  bool operator==(const RememberedLink&) const = default;
};

// The names each choice may take, for checking a settings file.
bool KnownRoute(const std::string& route);
bool KnownCard(const std::string& card);
bool KnownPort(const std::string& port);
bool KnownBaud(int baud);

// What the link form shows now.
RememberedLink LinkFormChoices(const FormState& state);
// The form shows the remembered link; its Okay then sets it up.
void FillLinkForm(FormState& state, const RememberedLink& link);

// The status line while no link is set up but the form holds one ("Link:
// serial /dev/ttyUSB0 at 9600 (not connected)"); empty when the form
// chooses none.
std::string UnconnectedLinkReadout(const LinkState& link, const ProgramOptions& options);
