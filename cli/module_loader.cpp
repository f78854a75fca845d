#include "cli/module_loader.h"

#include <dlfcn.h>

#include "cli/cli_run.h"
#include "platform/shared_library.h"

void* LoadModuleEntry(const std::string& module, const char* entry) {
  const std::string directory = ProgramDirectory();
  std::string failure;
  for (const std::string& place : {directory, directory + "/../lib/zep"}) {
    void* handle = dlopen((place + "/" + module).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      if (failure.empty()) failure = dlerror();
      continue;
    }
    void* address = dlsym(handle, entry);
    if (address == nullptr) Fail(module + " has no " + entry);
    return address;
  }
  Fail(module + " cannot be loaded: " + failure);
}
