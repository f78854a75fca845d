#pragma once

#include "app/session.h"
#include "link/serial_route.h"

// The serial route's channel, kept by the session's route registry from one
// link to the next: its last reply line and what a cut block still owes.
inline SerialChannelState& SerialChannelOf(Session& session) {
  return static_cast<SerialRoute&>(*session.link.routes.Named("serial")).Channel();
}

#include <string>

#include "link/link_form.h"

// The link form's choice of the RS-232 route as the user makes it: the
// port (none: no port option on), the speed (0: no speed option on) and the
// "Port device:" entry.
inline void ChooseSerialPort(Session& session, SerialPort port, int baud, const std::string& device = "") {
  FormState& state = session.link.linkForm.state;
  state.SetOn(LinkItemRs232, true);
  state.SetOn(LinkItemGpib, false);
  state.SetOn(LinkItemVisa, false);
  state.SetOn(LinkItemCom1, port == SerialPort::Com1);
  state.SetOn(LinkItemCom2, port == SerialPort::Com2);
  state.SetOn(LinkItemPort, port == SerialPort::Device);
  state.SetOn(LinkItemBaud19200, baud == 19200);
  state.SetOn(LinkItemBaud9600, baud == 9600);
  state.SetOn(LinkItemBaud2400, baud == 2400);
  state.SetText(LinkItemPortDevice, device);
}

// The link form's choice of no route at all.
inline void ChooseNoRoute(Session& session) {
  FormState& state = session.link.linkForm.state;
  state.SetOn(LinkItemRs232, false);
  state.SetOn(LinkItemGpib, false);
  state.SetOn(LinkItemVisa, false);
}

// The name of the route set up last; empty while none is.
inline std::string RouteName(const Session& session) {
  return session.link.route != nullptr ? std::string(session.link.route->Name()) : "";
}
