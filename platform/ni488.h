#pragma once

#include <string>
#include <vector>

#include "platform/shared_library.h"

// Bits of the NI-488 status word and codes of its error variable, as far as
// the program looks at them.
inline constexpr int IbstaErr = 0x8000;   // the call failed
inline constexpr int IbstaTimo = 0x4000;  // it timed out
inline constexpr int IberrEnol = 2;       // no listener on the bus
inline constexpr int IberrEabo = 6;       // I/O aborted (time-out)

// Time-out codes of ibtmo and the option codes of ibconfig that are used.
inline constexpr int IbTimeout3s = 12;
inline constexpr int IbcPad = 0x0001;  // the board's own primary address
inline constexpr int IbcSc = 0x000A;   // the board is the system controller

// An NI-488-compatible GPIB library loaded at run time. The calls keep their
// NI-488 names and arguments; each returns what the library returns, and
// Status(), Count() and Error() tell the status word, byte count and error
// code the library reported for the last call. Without a library, or for a
// call the library does not export, every call fails (ERR, ibfind -1), so
// the program runs on and simply finds no GPIB device or card.
class Ni488 {
 public:
  Ni488() = default;
  Ni488(const Ni488&) = delete;
  Ni488& operator=(const Ni488&) = delete;

  // Loads the library at path, or when path is empty the first of
  // DefaultLibraries() that loads. A library already loaded is released
  // first. True when one was loaded.
  bool Load(const std::string& path);
  bool Loaded() const { return library_.IsOpen(); }
  // The library loaded, or empty.
  const std::string& LibraryName() const { return library_.Name(); }
  // Why no library was loaded, in words on one line (empty once one is).
  const std::string& LoadError() const { return loadError_; }
  // Each library tried by the last Load and why it did not load, one text
  // each as the system's loader says it (empty once one is loaded).
  const std::vector<std::string>& LoadFailures() const { return library_.Failures(); }
  static const std::vector<std::string>& DefaultLibraries();

  int ibfind(const std::string& name);
  int ibdev(int board, int pad, int sad, int tmo, int eot, int eos);
  int ibclr(int ud);
  int ibwrt(int ud, const void* data, long count);
  int ibrd(int ud, void* buffer, long count);
  int ibloc(int ud);
  int ibcmd(int ud, const void* commands, long count);
  int ibsic(int ud);
  int ibsre(int ud, int enable);
  int ibeot(int ud, int enable);
  int ibtmo(int ud, int timeout);
  int ibonl(int ud, int online);
  int ibconfig(int ud, int option, int value);

  int Status() const { return status_; }
  long Count() const { return count_; }
  int Error() const { return error_; }

 private:
  // The library's entry points; null where it exports none.
  struct Entries {
    int (*ibfind)(const char*) = nullptr;
    int (*ibdev)(int, int, int, int, int, int) = nullptr;
    int (*ibclr)(int) = nullptr;
    int (*ibwrt)(int, const void*, long) = nullptr;
    int (*ibrd)(int, void*, long) = nullptr;
    int (*ibloc)(int) = nullptr;
    int (*ibcmd)(int, const void*, long) = nullptr;
    int (*ibsic)(int) = nullptr;
    int (*ibsre)(int, int) = nullptr;
    int (*ibeot)(int, int) = nullptr;
    int (*ibtmo)(int, int) = nullptr;
    int (*ibonl)(int, int) = nullptr;
    int (*ibconfig)(int, int, int) = nullptr;
    // The status word, count and error: per thread where the library has
    // functions for them, else its global variables.
    int (*threadIbsta)() = nullptr;
    int (*threadIbcnt)() = nullptr;
    int (*threadIberr)() = nullptr;
    const int* ibsta = nullptr;
    const int* ibcnt = nullptr;
    const int* iberr = nullptr;
  };
  void Release();
  void Resolve();
  // Records status, count and error after a call that returned result
  // (the status word for most calls, a descriptor for ibfind and ibdev).
  int Track(int result, bool resultIsStatus);
  // Calls an entry point that returns the status word.
  template <typename... Parameters, typename... Arguments>
  int CallForStatus(int (*entry)(Parameters...), Arguments... arguments);
  // Records a call that could not be made.
  int Unavailable(int result);

  SharedLibrary library_;
  Entries entries_;
  std::string loadError_ = "no NI-488 library loaded";
  int status_ = IbstaErr;
  long count_ = 0;
  int error_ = 0;
};

// For a message about a GPIB device or card that was not found: when no
// library is loaded, a line saying so and a line for each library tried with
// the loader's reason; empty when a library is loaded (or there is no loader).
std::string MissingLibraryLines(const Ni488* library);
