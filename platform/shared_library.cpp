#include "platform/shared_library.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

bool SharedLibrary::Open(const std::vector<std::string>& candidates) {
  Close();
  for (const std::string& candidate : candidates) {
    handle_ = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ != nullptr) {
      name_ = candidate;
      failures_.clear();
      return true;
    }
    // The loader's text names the file; say it ourselves when it does not.
    const char* reason = dlerror();
    std::string failure = reason != nullptr ? reason : "cannot be loaded";
    if (failure.find(candidate) == std::string::npos) failure = candidate + ": " + failure;
    failures_.push_back(std::move(failure));
  }
  return false;
}

void SharedLibrary::Close() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
  name_.clear();
  failures_.clear();
}

std::string SharedLibrary::FailureText() const {
  std::string text;
  for (const std::string& failure : failures_) text += (text.empty() ? "" : "; ") + failure;
  return text;
}

void* SharedLibrary::Address(const char* symbol) const {
  return handle_ != nullptr ? dlsym(handle_, symbol) : nullptr;
}

std::string ProgramDirectory() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/'));
}
