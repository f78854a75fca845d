#pragma once

#include <string>
#include <vector>

// A library loaded at run time: the first of some candidates that the
// system's loader takes. Closed when it goes.
class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary() { Close(); }
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Closes what is open, then opens the first candidate that loads. False
  // when none does; Failures() then says why for each one.
  bool Open(const std::vector<std::string>& candidates);
  void Close();
  bool IsOpen() const { return handle_ != nullptr; }
  // The candidate opened, or empty.
  const std::string& Name() const { return name_; }
  // Each candidate the last Open tried and could not load, as "PATH: the
  // loader's reason" (empty once one is open).
  const std::vector<std::string>& Failures() const { return failures_; }
  // The failures on one line, separated by "; ".
  std::string FailureText() const;

  // Points entry at the library's symbol, or leaves it null.
  template <typename Pointer>
  void Find(const char* symbol, Pointer& entry) const {
    entry = reinterpret_cast<Pointer>(Address(symbol));
  }

 private:
  void* Address(const char* symbol) const;

  void* handle_ = nullptr;
  std::string name_;
  std::vector<std::string> failures_;
};

// The directory of the running program's file (by /proc/self/exe, so links
// to it are followed), where modules of its own are looked for.
std::string ProgramDirectory();
