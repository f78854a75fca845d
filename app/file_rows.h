#pragma once

#include <string>

#include "files/file_tools.h"

struct Session;

// The file commands as the menu rows, the shell and the command line run
// them: each hands the files room the parts of the session it works with,
// and does what a load's outcome asks of the rest of the session.

// The toolkit, the machine's files and the file prompts' state of the
// session; the saved copy kept where the session tracks edits.
FileTools FileToolsOf(Session& session);

// File / Open's load and the loads of a path or a recent file: a loaded
// file shows its trigger source and rate in the trigger form.
void LoadWaveformFile(Session& session);
void LoadWaveformPath(Session& session, const std::string& path);
void OpenRecentFile(Session& session);
void SaveWaveformFile(Session& session, int pointCount);
// False where the session tracks no edits.
bool HasUnsavedChanges(const Session& session);

void ImportCsvFile(Session& session);
void ExportCsvFile(Session& session);
// The plot drawn by the session's image encoder, where it has one.
void ExportPlotImage(Session& session);

// Copy takes the marked points; Paste starts at the selection's start, else
// at the first cursor placed, else at point 0.
void CopyPoints(Session& session);
void PastePoints(Session& session);
