#pragma once

#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/switches.h"

// The editing switches every waveform subcommand takes after the waveform is
// made or read, applied in the order given: the Edit menu's DC segment,
// mirror and amplitude, the Waveform Math form, the sample frequency, the
// formula, the point table and the paste.
const std::vector<SwitchSpec>& EditSwitches();

// The steps of the editing switches among `parsed`, in order; empty error
// when every value could be read.
std::string PlanEdits(const ParsedSwitches& parsed, std::vector<Step>& steps);

// The answers of the "Formula" form for this expression, over the whole
// waveform: as computed, or scaled to the form's amplitude.
FormAnswer FormulaAnswer(const std::string& expression, bool asComputed, const std::string& source);
// The step of a --formula value EXPR[:START[:LENGTH]].
void PlanFormula(const std::string& value, Step& step);

// The answers the math form gets for a --math value
// OP:OPERAND:AMPLITUDE[:START[:LENGTH]][:mirror][:b=B]; empty error when the
// value could be read.
std::string PlanMath(const std::string& value, Step& step);
