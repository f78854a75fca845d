#pragma once

#include <string>

#include "files/file_state.h"
#include "platform/os.h"

struct Session;

// The file's name (blanks around it aside, "new" when it has none) with its
// extension replaced by this one.
std::string NameWithExtension(const std::string& fileName, const char* extension);
// Asks for the path to write to, proposing the name in the directory last
// used for that kind of file, with the overwrite question of Save; empty
// when the user gave up.
std::string AskExportPath(Session& session, FileKind kind, const std::string& prompt, const std::string& name);
// Writes the file; a failure is shown with the path, else its directory is
// the one to start in for that kind next time.
void WriteExport(Session& session, FileKind kind, const std::string& path, const ContentPieces& pieces);

// File / Import CSV: picks a *.csv file, asks the "Import CSV" form (the
// columns, the point count, a decimal comma) and makes the waveform from it
// as zep-cli import does: the volts resampled evenly in time, the sampling
// frequency from the time column. A refusal names the file and why, and
// leaves the waveform as it was.
void ImportCsvFile(Session& session);

// File / Export CSV: asks for a path (the waveform's name with .csv) and
// writes "time,volts" and a line a point, as zep-cli export does.
void ExportCsvFile(Session& session);

// File / Export Image: asks for a path (the waveform's name with .png) and
// writes the plot as the window shows it, with its time axis and sampling
// frequency, as SVG when the name ends in .svg, else as PNG, as zep-cli
// plot does.
void ExportPlotImage(Session& session);
