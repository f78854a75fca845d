#pragma once

#include <string>
#include <string_view>

#include "app/menu_table.h"
#include "model/history.h"

struct Session;

// The session as a script: every step that changed the waveform since the
// last New, Open or Import, written as the zep-cli command line that makes
// the same waveform file, byte for byte.

// The word as one shell word: as it is when it holds only characters the
// shell takes literally, else in single quotes (a quote inside closed,
// escaped and opened again).
std::string ShellQuoted(std::string_view word);

// The value as the editor's number prompts take it: the fewest decimals
// that read back as the same single-precision value (no longer than the
// text that was typed for it).
std::string TypedDecimal(float value);

// The number as a decimal without exponent that reads back as the same
// single-precision value, with at least five decimals (so that it never
// reads as the point table's four-decimal text of another value).
std::string ExactDecimal(double value);

// The record of a change that has no zep-cli form of its own: the points it
// set, written with --set, when that is all it changed; else the waveform
// as it became, fed to zep-cli edit as a waveform file on standard input.
StepRecord PointsRecord(const WaveformSnapshot& before, const Waveform& after);

// The zep-cli form of the command that just made this change, where it has
// one; an empty record otherwise (the points then stand for it).
StepRecord CommandRecord(MenuItemId id, const Session& session, const WaveformSnapshot& before);

// The script as a file of /bin/sh: the waveform goes to the file named by
// its first argument, or to standard output.
std::string SessionScript(const Session& session);

// Send Data / Waveform and Trigger as the menu runs them, kept for the
// script with the link they went over when the generator took them.
void SendWaveformForScript(Session& session);
void TriggerForScript(Session& session);

// Edit / Copy as Script: the script onto the clipboard; the window is drawn
// again.
void CopyScript(Session& session);
// File / Save Script: asks for a path (the waveform's name with .sh) and
// writes the script there.
void SaveScript(Session& session);
