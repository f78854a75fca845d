#pragma once

#include <string>

struct ChosenFile;
struct Session;

// Waveform files: load, save and the question before discarding.
void LoadWaveformFile(Session& session);
// Loads that file as Open loads a picked one, with the same messages.
void LoadWaveformFrom(Session& session, const ChosenFile& file);
// Loads the file at a path (one given on the command line, or dropped).
void LoadWaveformPath(Session& session, const std::string& path);
void SaveWaveformFile(Session& session, int pointCount);
bool ConfirmDiscardEdits(Session& session);
// True when the waveform has points and differs from what was last saved or
// loaded (an empty waveform has nothing to save); false where the session
// tracks no edits. Its name is not compared: a save empties it while it
// asks for the path.
bool HasUnsavedChanges(const Session& session);
