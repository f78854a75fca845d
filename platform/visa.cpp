#include "platform/visa.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

template <typename Pointer>
void FindSymbol(void* handle, const char* name, Pointer& entry) {
  entry = reinterpret_cast<Pointer>(dlsym(handle, name));
}

// viStatusDesc writes at most this many bytes, its terminating zero included.
constexpr std::size_t kStatusTextSize = 256;

}  // namespace

Visa::~Visa() { Release(); }

const std::vector<std::string>& Visa::DefaultLibraries() {
  static const std::vector<std::string> kLibraries{"libvisa.so", "librsvisa.so"};
  return kLibraries;
}

bool Visa::Load(const std::string& path) {
  Release();
  const std::vector<std::string> candidates = path.empty() ? DefaultLibraries() : std::vector{path};
  std::string reasons;
  for (const std::string& candidate : candidates) {
    handle_ = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
      const char* reason = dlerror();
      if (!reasons.empty()) reasons += "; ";
      reasons += reason != nullptr ? reason : candidate;
      continue;
    }
    libraryName_ = candidate;
    loadError_.clear();
    FindSymbol(handle_, "viOpenDefaultRM", entries_.viOpenDefaultRM);
    FindSymbol(handle_, "viOpen", entries_.viOpen);
    FindSymbol(handle_, "viSetAttribute", entries_.viSetAttribute);
    FindSymbol(handle_, "viWrite", entries_.viWrite);
    FindSymbol(handle_, "viRead", entries_.viRead);
    FindSymbol(handle_, "viGpibControlREN", entries_.viGpibControlREN);
    FindSymbol(handle_, "viClose", entries_.viClose);
    FindSymbol(handle_, "viStatusDesc", entries_.viStatusDesc);
    return true;
  }
  loadError_ = "no VISA library could be loaded (" + reasons + ")";
  return false;
}

void Visa::Release() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
  entries_ = Entries{};
  libraryName_.clear();
  loadError_ = "no VISA library loaded";
}

ViStatus Visa::viOpenDefaultRM(ViSession* resourceManager) {
  return entries_.viOpenDefaultRM != nullptr ? entries_.viOpenDefaultRM(resourceManager) : ViErrorNotSupported;
}

ViStatus Visa::viOpen(ViSession resourceManager, const std::string& resource, std::uint32_t timeoutMilliseconds,
                      ViSession* session) {
  if (entries_.viOpen == nullptr) return ViErrorNotSupported;
  return entries_.viOpen(resourceManager, resource.c_str(), 0, timeoutMilliseconds, session);
}

ViStatus Visa::viSetAttribute(ViSession session, ViAttr attribute, ViAttrState value) {
  return entries_.viSetAttribute != nullptr ? entries_.viSetAttribute(session, attribute, value)
                                            : ViErrorNotSupported;
}

ViStatus Visa::viWrite(ViSession session, const void* data, std::uint32_t count, std::uint32_t* written) {
  *written = 0;
  if (entries_.viWrite == nullptr) return ViErrorNotSupported;
  return entries_.viWrite(session, static_cast<const unsigned char*>(data), count, written);
}

ViStatus Visa::viRead(ViSession session, void* buffer, std::uint32_t count, std::uint32_t* got) {
  *got = 0;
  if (entries_.viRead == nullptr) return ViErrorNotSupported;
  return entries_.viRead(session, static_cast<unsigned char*>(buffer), count, got);
}

ViStatus Visa::viGpibControlREN(ViSession session, std::uint16_t mode) {
  return entries_.viGpibControlREN != nullptr ? entries_.viGpibControlREN(session, mode) : ViErrorNotSupported;
}

ViStatus Visa::viClose(ViSession object) {
  return entries_.viClose != nullptr ? entries_.viClose(object) : ViErrorNotSupported;
}

std::string Visa::StatusText(ViSession object, ViStatus status) {
  if (entries_.viStatusDesc != nullptr) {
    char text[kStatusTextSize] = {};
    if (!ViFailed(entries_.viStatusDesc(object, status, text)) && text[0] != '\0') {
      text[kStatusTextSize - 1] = '\0';
      return text;
    }
  }
  char code[32];
  std::snprintf(code, sizeof code, "VISA status 0x%08X", static_cast<unsigned>(status));
  return code;
}
