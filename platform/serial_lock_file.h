#pragma once

#include <string>

// The lock file serial programs agree on: LCK..NAME in a lock directory,
// holding the process number of the program that uses the line, so that a
// second program (root included, whom the line's exclusive mark does not
// bind) leaves the port alone. A lock whose process has gone is stale and
// taken over.
class SerialLockFile {
 public:
  // lockDirectory empty: the first writable of the usual lock directories.
  explicit SerialLockFile(std::string lockDirectory = "");
  ~SerialLockFile() { Release(); }
  SerialLockFile(const SerialLockFile&) = delete;
  SerialLockFile& operator=(const SerialLockFile&) = delete;

  // Takes the lock for device (releasing one held before). Empty on
  // success, else the reason, in words for the user.
  std::string Take(const std::string& device);
  void Release();
  // The lock file held now, empty when none.
  const std::string& Path() const { return path_; }

 private:
  std::string directory_;
  std::string path_;
};

// The lock file's name for a device: LCK.. and the device's own name (links
// resolved, /dev/ left off), its slashes as underscores.
std::string SerialLockFileName(const std::string& device);
