#pragma once

#include "synth/formula.h"

// The formula module of zep-cli (libzep-cli-formula.so): the editor's
// formula evaluator with muparser, loaded by the program the first time a
// formula is evaluated, so no other run loads muparser. Its entry point
// fills result as EvaluateFormula returns it.
extern "C" void ZepCliEvaluateFormula(const FormulaInput& input, FormulaResult& result);

inline constexpr const char* kFormulaModule = "libzep-cli-formula.so";
