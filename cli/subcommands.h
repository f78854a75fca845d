#pragma once

#include <string>
#include <vector>

#include "cli/switches.h"

// A subcommand of zep-cli: its name, what follows it, a line for the
// overview, its switches and a longer text for its --help.
struct Subcommand {
  const char* name;
  const char* operands;
  const char* summary;
  std::vector<SwitchSpec> switches;
  const char* details;
  // Runs it with the parsed arguments; returns the exit code.
  int (*run)(const ParsedSwitches& parsed);
};

// make, edit, import, export, plot (cli/waveform_commands.cpp, cli/plot_command.cpp).
std::vector<Subcommand> WaveformSubcommands();
Subcommand PlotSubcommand();
// spectrum (cli/spectrum_command.cpp).
Subcommand SpectrumSubcommand();
// measure (cli/measure_command.cpp).
Subcommand MeasureSubcommand();
// ports (cli/ports_command.cpp).
Subcommand PortsSubcommand();
// send, trigger, rate, local, ascii, idn (cli/link_commands.cpp).
std::vector<Subcommand> LinkSubcommands();

// Prints "zep-cli NAME: message" and the hint to --help; returns 2.
int UsageError(const std::string& name, const std::string& message);
// The switches every subcommand takes besides its own.
const SwitchSpec& QuietSwitch();
const SwitchSpec& OutputSwitch();
