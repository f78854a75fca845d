#pragma once

#include <memory>

#include "link/route.h"

// Telnet serial servers (RFC 2217: device servers, ser2net's
// telnet(rfc2217) mode): the generator's serial port behind a server that
// speaks telnet and sets its line through COM-PORT-OPTION
// (platform/telnet_serial_device.h), with the RS-232 route's exchanges on
// it. Its resource: "rfc2217://HOST:PORT", with "?baud=N" for the line's
// speed (9600 without it). Its fields in the link form: the "RFC 2217"
// option and the "Server:" entry (HOST:PORT), at the form's baud.
std::unique_ptr<Route> MakeTelnetRoute();
