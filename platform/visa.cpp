#include "platform/visa.h"

#include <cstdio>

namespace {

// viStatusDesc writes at most this many bytes, its terminating zero included.
constexpr std::size_t kStatusTextSize = 256;

}  // namespace


const std::vector<std::string>& Visa::DefaultLibraries() {
  static const std::vector<std::string> kLibraries{"libvisa.so", "librsvisa.so"};
  return kLibraries;
}

bool Visa::Load(const std::string& path) {
  Release();
  if (!library_.Open(path.empty() ? DefaultLibraries() : std::vector{path})) {
    loadError_ = "no VISA library could be loaded (" + library_.FailureText() + ")";
    return false;
  }
  loadError_.clear();
  library_.Find("viOpenDefaultRM", entries_.viOpenDefaultRM);
  library_.Find("viOpen", entries_.viOpen);
  library_.Find("viSetAttribute", entries_.viSetAttribute);
  library_.Find("viWrite", entries_.viWrite);
  library_.Find("viRead", entries_.viRead);
  library_.Find("viGpibControlREN", entries_.viGpibControlREN);
  library_.Find("viClose", entries_.viClose);
  library_.Find("viStatusDesc", entries_.viStatusDesc);
  return true;
}

void Visa::Release() {
  library_.Close();
  entries_ = Entries{};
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
