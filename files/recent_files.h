#pragma once

#include "files/file_tools.h"
#include "files/waveform_file.h"

class WaveformView;
struct Waveform;

// File / " Recent ": lists the recent waveform files, the latest first, and
// loads the one picked as Open would. One that no longer exists is said so
// and taken off the list.
LoadOutcome OpenRecentFile(const FileTools& tools, Waveform& waveform, WaveformView& view);
