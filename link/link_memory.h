#pragma once

#include <string>

class FormState;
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
  // The resource of a route added through the registry that the form
  // chooses ("rfc2217://host:2217"); empty while it chooses none of them.
  std::string addedRoute{};
  bool operator==(const RememberedLink&) const = default;
};

// The names each choice may take, for checking a settings file.
bool KnownRoute(const std::string& route);
bool KnownCard(const std::string& card);
bool KnownPort(const std::string& port);
bool KnownBaud(int baud);

// What the link form's own fields show now, and the form shows them (the
// added routes' fields are left as they are).
RememberedLink LinkFormChoices(const FormState& state);
void FillLinkForm(FormState& state, const RememberedLink& link);
// What the link form shows now, an added route it chooses with it.
RememberedLink LinkFormChoices(const LinkState& link);
// The form shows the remembered link; its Okay then sets it up. An added
// route's resource that its route no longer takes is left out.
void FillLinkForm(LinkState& link, const RememberedLink& remembered);
// Whether an added route takes the resource.
bool KnownAddedRoute(const std::string& resource);

// The status line while no link is set up but the form holds one ("Link:
// serial /dev/ttyUSB0 at 9600 (not connected)"); empty when the form
// chooses none.
std::string UnconnectedLinkReadout(const LinkState& link, const ProgramOptions& options);
