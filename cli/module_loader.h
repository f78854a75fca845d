#pragma once

#include <string>

// Loads one of zep-cli's modules (plot, formula) and returns the address of
// its entry point, or ends the program with exit code 1 saying why. A
// module is looked for beside the program (the build tree) and in
// ../lib/zep from it (an installation), by the program's own path rather
// than its run path, which a sanitizer's dlopen would not consult.
void* LoadModuleEntry(const std::string& module, const char* entry);
