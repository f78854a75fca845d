/*
 * Forwards GPIB calls to a library loaded at run time and keeps the outcome of the last call. Load
 * fills a table of entry points, and each call goes through that table: a present entry is called
 * and its result passed to Track, an absent one goes to Unavailable. Both set status, count and
 * error together, so callers can read them the same way in either case. The next call overwrites
 * them.
 */
#include "platform/ni488.h"


const std::vector<std::string>& Ni488::DefaultLibraries() {
  static const std::vector<std::string> kLibraries{"libgpib.so.0", "libni4882.so", "libgpibapi.so"};
  return kLibraries;
}

// The old library goes first, so after a failed load the table is empty and calls fail instead of
// reaching code that was unloaded.
bool Ni488::Load(const std::string& path) {
  Release();
  if (!library_.Open(path.empty() ? DefaultLibraries() : std::vector{path})) {
    loadError_ = "no NI-488 library could be loaded (" + library_.FailureText() + ")";
    return false;
  }
  loadError_.clear();
  Resolve();
  return true;
}

// The entries point into the library, so they must be cleared whenever it is closed.
void Ni488::Release() {
  library_.Close();
  entries_ = Entries{};
  loadError_ = "no NI-488 library loaded";
}

void Ni488::Resolve() {
  library_.Find("ibfind", entries_.ibfind);
  library_.Find("ibdev", entries_.ibdev);
  library_.Find("ibclr", entries_.ibclr);
  library_.Find("ibwrt", entries_.ibwrt);
  library_.Find("ibrd", entries_.ibrd);
  library_.Find("ibloc", entries_.ibloc);
  library_.Find("ibcmd", entries_.ibcmd);
  library_.Find("ibsic", entries_.ibsic);
  library_.Find("ibsre", entries_.ibsre);
  library_.Find("ibeot", entries_.ibeot);
  library_.Find("ibtmo", entries_.ibtmo);
  library_.Find("ibonl", entries_.ibonl);
  library_.Find("ibconfig", entries_.ibconfig);
  library_.Find("ThreadIbsta", entries_.threadIbsta);
  library_.Find("ThreadIbcnt", entries_.threadIbcnt);
  library_.Find("ThreadIberr", entries_.threadIberr);
  library_.Find("ibsta", entries_.ibsta);
  library_.Find("ibcnt", entries_.ibcnt);
  library_.Find("iberr", entries_.iberr);
}

// Must run straight after the library call, before another call changes the values. Per-thread
// functions come first because another thread's call can overwrite the global variables. Status,
// count and error each choose their source separately.
int Ni488::Track(int result, bool resultIsStatus) {
  const Entries& e = entries_;
  if (e.threadIbsta != nullptr) {
    status_ = e.threadIbsta();
  } else if (e.ibsta != nullptr) {
    status_ = *e.ibsta;
  } else {
    // With no status source, the result has to serve: a descriptor of 3 gives status 0, and -1
    // gives IbstaErr.
    status_ = resultIsStatus ? result : (result < 0 ? IbstaErr : 0);
  }
  count_ = e.threadIbcnt != nullptr ? e.threadIbcnt() : e.ibcnt != nullptr ? *e.ibcnt : 0;
  error_ = e.threadIberr != nullptr ? e.threadIberr() : e.iberr != nullptr ? *e.iberr : 0;
  return result;
}

// Count and error are zeroed so that values from an earlier call are not taken for this one's.
int Ni488::Unavailable(int result) {
  status_ = IbstaErr;
  count_ = 0;
  error_ = 0;
  return result;
}

template <typename... Parameters, typename... Arguments>
int Ni488::CallForStatus(int (*entry)(Parameters...), Arguments... arguments) {
  // The entry runs while Track's argument is evaluated, so Track reads the status after the call
  // has finished.
  return entry != nullptr ? Track(entry(arguments...), true) : Unavailable(IbstaErr);
}

int Ni488::ibfind(const std::string& name) {
  // A descriptor is expected here, so failure is -1 and not the status word IbstaErr.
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

// The text starts with a line break so it can be appended directly to a message, and is empty when
// there is nothing to add.
std::string MissingLibraryLines(const Ni488* library) {
  if (library == nullptr || library->Loaded()) return "";
  const std::vector<std::string>& failures = library->LoadFailures();
  if (failures.empty()) return "\nNo GPIB library is loaded.";
  std::string lines = "\nNo GPIB library could be loaded:";
  for (std::size_t i = 0; i < failures.size(); ++i) {
    // Failures "a" and "b" end as "a;" and "b." on separate lines.
    lines += "\n" + failures[i] + (i + 1 < failures.size() ? ";" : ".");
  }
  return lines;
}
