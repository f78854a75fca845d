#pragma once

#include <string>

#include "files/file_tools.h"

class MessageBoxes;
class WaveformView;
struct ChosenFile;
struct FileState;
struct Waveform;
class WaveformContent;

// Waveform files: load, save and the question before discarding.

// What a load came to.
enum class LoadOutcome {
  // The file's points and settings are the waveform's now.
  Loaded,
  // No file was picked, or the picked one could not be read (a box said
  // so): the waveform is as it was.
  Unchanged,
  // The file was read and refused (its boxes shown): the waveform is empty
  // (ClearWaveform) and the view shows the empty plot.
  Refused,
};

// File / Open: picks a *.wav file and loads it.
LoadOutcome LoadWaveformFile(const FileTools& tools, Waveform& waveform, WaveformView& view);
// Loads that file as Open loads a picked one, with the same messages.
LoadOutcome LoadWaveformFrom(const FileTools& tools, Waveform& waveform, WaveformView& view, const ChosenFile& file);
// Loads the file at a path (one given on the command line, or dropped).
LoadOutcome LoadWaveformPath(const FileTools& tools, Waveform& waveform, WaveformView& view,
                             const std::string& path);
// File / Save: asks for the path and writes the first count points with the
// settings.
void SaveWaveformFile(const FileTools& tools, Waveform& waveform, int pointCount);
bool ConfirmDiscardEdits(MessageBoxes& boxes);
// True when the waveform has points and differs from what was last saved or
// loaded (an empty waveform has nothing to save). Its name is not compared:
// a save empties it while it asks for the path.
bool HasUnsavedChanges(const FileState& files, const WaveformContent& waveform);
