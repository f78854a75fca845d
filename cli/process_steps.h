#pragma once

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/switches.h"

// The switches of the Process menu that every waveform subcommand takes
// among its editing switches: resample, filter, noise, repeat, insert,
// normalise, remove-dc, invert.
const std::vector<SwitchSpec>& ProcessSwitches();

// The step of a Process switch; false when the switch is none of them.
// error is set when its value could not be read.
bool PlanProcess(const GivenSwitch& given, Step& step, std::string& error);

// The "Resample" form's answers for a --resample value
// N[:keep-duration|keep-rate][:periodic|one-shot], the method given as the
// default when the value names none; empty error when it could be read.
std::string ResampleAnswer(const std::string& value, bool periodicByDefault, FormAnswer& form);

// A frequency with an optional k or M after it ("10k", "2.5M") as plain
// hertz for the form; empty when it is no such number.
std::string HertzText(const std::string& value);
