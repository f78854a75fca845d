#include "platform/ni488.h"

#include <dlfcn.h>

namespace {

// Points entry at the library's symbol name, or leaves it null.
template <typename Pointer>
void FindSymbol(void* handle, const char* name, Pointer& entry) {
  entry = reinterpret_cast<Pointer>(dlsym(handle, name));
}

}  // namespace

Ni488::~Ni488() { Release(); }

const std::vector<std::string>& Ni488::DefaultLibraries() {
  static const std::vector<std::string> kLibraries{"libgpib.so.0", "libni4882.so", "libgpibapi.so"};
  return kLibraries;
}

bool Ni488::Load(const std::string& path) {
  Release();
  const std::vector<std::string> candidates = path.empty() ? DefaultLibraries() : std::vector{path};
  std::string reasons;
  for (const std::string& candidate : candidates) {
    handle_ = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ != nullptr) {
      libraryName_ = candidate;
      loadError_.clear();
      loadFailures_.clear();
      Resolve();
      return true;
    }
    // The loader's text names the file; say it ourselves when it does not.
    const char* reason = dlerror();
    std::string failure = reason != nullptr ? reason : "cannot be loaded";
    if (failure.find(candidate) == std::string::npos) failure = candidate + ": " + failure;
    if (!reasons.empty()) reasons += "; ";
    reasons += failure;
    loadFailures_.push_back(std::move(failure));
  }
  loadError_ = "no NI-488 library could be loaded (" + reasons + ")";
  return false;
}

void Ni488::Release() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
  entries_ = Entries{};
  libraryName_.clear();
  loadError_ = "no NI-488 library loaded";
  loadFailures_.clear();
}

void Ni488::Resolve() {
  FindSymbol(handle_, "ibfind", entries_.ibfind);
  FindSymbol(handle_, "ibdev", entries_.ibdev);
  FindSymbol(handle_, "ibclr", entries_.ibclr);
  FindSymbol(handle_, "ibwrt", entries_.ibwrt);
  FindSymbol(handle_, "ibrd", entries_.ibrd);
  FindSymbol(handle_, "ibloc", entries_.ibloc);
  FindSymbol(handle_, "ibcmd", entries_.ibcmd);
  FindSymbol(handle_, "ibsic", entries_.ibsic);
  FindSymbol(handle_, "ibsre", entries_.ibsre);
  FindSymbol(handle_, "ibeot", entries_.ibeot);
  FindSymbol(handle_, "ibtmo", entries_.ibtmo);
  FindSymbol(handle_, "ibonl", entries_.ibonl);
  FindSymbol(handle_, "ibconfig", entries_.ibconfig);
  FindSymbol(handle_, "ThreadIbsta", entries_.threadIbsta);
  FindSymbol(handle_, "ThreadIbcnt", entries_.threadIbcnt);
  FindSymbol(handle_, "ThreadIberr", entries_.threadIberr);
  FindSymbol(handle_, "ibsta", entries_.ibsta);
  FindSymbol(handle_, "ibcnt", entries_.ibcnt);
  FindSymbol(handle_, "iberr", entries_.iberr);
}

int Ni488::Track(int result, bool resultIsStatus) {
  const Entries& e = entries_;
  if (e.threadIbsta != nullptr) {
    status_ = e.threadIbsta();
  } else if (e.ibsta != nullptr) {
    status_ = *e.ibsta;
  } else {
    status_ = resultIsStatus ? result : (result < 0 ? IbstaErr : 0);
  }
  count_ = e.threadIbcnt != nullptr ? e.threadIbcnt() : e.ibcnt != nullptr ? *e.ibcnt : 0;
  error_ = e.threadIberr != nullptr ? e.threadIberr() : e.iberr != nullptr ? *e.iberr : 0;
  return result;
}

int Ni488::Unavailable(int result) {
  status_ = IbstaErr;
  count_ = 0;
  error_ = 0;
  return result;
}

template <typename... Parameters, typename... Arguments>
int Ni488::CallForStatus(int (*entry)(Parameters...), Arguments... arguments) {
  return entry != nullptr ? Track(entry(arguments...), true) : Unavailable(IbstaErr);
}

int Ni488::ibfind(const std::string& name) {
  if (entries_.ibfind == nullptr) return Unavailable(-1);
  return Track(entries_.ibfind(name.c_str()), false);
}

int Ni488::ibdev(int board, int pad, int sad, int tmo, int eot, int eos) {
  if (entries_.ibdev == nullptr) return Unavailable(-1);
  return Track(entries_.ibdev(board, pad, sad, tmo, eot, eos), false);
}

int Ni488::ibclr(int ud) { return CallForStatus(entries_.ibclr, ud); }
int Ni488::ibwrt(int ud, const void* data, long count) { return CallForStatus(entries_.ibwrt, ud, data, count); }
int Ni488::ibrd(int ud, void* buffer, long count) { return CallForStatus(entries_.ibrd, ud, buffer, count); }
int Ni488::ibloc(int ud) { return CallForStatus(entries_.ibloc, ud); }
int Ni488::ibcmd(int ud, const void* commands, long count) {
  return CallForStatus(entries_.ibcmd, ud, commands, count);
}
int Ni488::ibsic(int ud) { return CallForStatus(entries_.ibsic, ud); }
int Ni488::ibsre(int ud, int enable) { return CallForStatus(entries_.ibsre, ud, enable); }
int Ni488::ibeot(int ud, int enable) { return CallForStatus(entries_.ibeot, ud, enable); }
int Ni488::ibtmo(int ud, int timeout) { return CallForStatus(entries_.ibtmo, ud, timeout); }
int Ni488::ibonl(int ud, int online) { return CallForStatus(entries_.ibonl, ud, online); }
int Ni488::ibconfig(int ud, int option, int value) { return CallForStatus(entries_.ibconfig, ud, option, value); }

std::string MissingLibraryLines(const Ni488* library) {
  if (library == nullptr || library->Loaded()) return "";
  const std::vector<std::string>& failures = library->LoadFailures();
  if (failures.empty()) return "\nNo GPIB library is loaded.";
  std::string lines = "\nNo GPIB library could be loaded:";
  for (std::size_t i = 0; i < failures.size(); ++i) {
    lines += "\n" + failures[i] + (i + 1 < failures.size() ? ";" : ".");
  }
  return lines;
}
