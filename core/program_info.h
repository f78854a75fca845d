#pragma once

#include <string>

// The line `--version` prints: the program's name and the project's version
// ("zep 1.10" for zep at version 1.10).
std::string VersionLine(const std::string& program);

// Writes text to standard output and flushes it. When that fails (a full
// disk, a closed pipe) it says so on standard error, prefixed with the
// program's name, and returns 1; else 0. The result is the exit code of a
// program whose only output this is.
int WriteStandardOutput(const std::string& program, const std::string& text);
