#include "cli/module_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include "cli/cli_run.h"

namespace {

std::string ProgramDirectory() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/'));
}

}  // namespace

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
