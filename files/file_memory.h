#pragma once

#include <string>
#include <vector>

#include "files/file_state.h"

class Os;

// How many files File / " Recent " offers.
inline constexpr int RecentFileLimit = 8;

// The name a kind of file has in the settings file.
const char* FileKindName(FileKind kind);

// The path made absolute against the current directory ("" is the current
// directory itself).
std::string AbsolutePath(Os& os, const std::string& path);

// Where a prompt for that kind of file starts: the directory last used for
// it, else the current directory.
std::string StartDirectory(const FileState& files, Os& os, FileKind kind);
// The directory of the file at path becomes the start of its kind's prompts.
void RememberDirectoryOf(FileState& files, Os& os, FileKind kind, const std::string& path);

// The path first in the list, once, the list cut to RecentFileLimit.
void AddRecentFile(std::vector<std::string>& recent, const std::string& path);
// A waveform file just opened or saved: first among the recent files, and
// its directory the start of the waveform prompts.
void RememberWaveformFile(FileState& files, Os& os, const std::string& path);
