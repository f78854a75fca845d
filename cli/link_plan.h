#pragma once

#include <string>

#include "cli/cli_run.h"
#include "cli/switches.h"

// The RS232/GPIB form's answer for the route the link switches name
// (--serial with --baud, --gpib-ni, --gpib-cec, --prologix with --address,
// --visa, their libraries, --trace), after the library and devices it needs
// are in place; empty error when understood.
std::string PlanLink(const ParsedSwitches& parsed, CliRun& run, Step& step);

// The trigger source form's answers for SOURCE (line, mouse, internal,
// ext-positive, ext-negative, keypad or none) with --rate and, for the
// mouse, --fire among parsed; empty error when understood.
std::string PlanTrigger(const std::string& source, const ParsedSwitches& parsed, Step& step);
