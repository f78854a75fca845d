#pragma once

#include <map>
#include <string>

// The user's settings file: $XDG_CONFIG_HOME/zep/zep.conf (by default
// ~/.config/zep/zep.conf), as Qt's settings place it.
std::string UserSettingsPath();

// An INI settings file read as keys ("group/key") and texts.
struct SettingsFileRead {
  std::map<std::string, std::string> values;  // none for a missing file
  std::string unreadable;  // why the file could not be read or parsed; empty when it was
  std::string unwritable;  // why it cannot be written; empty when it can
};
SettingsFileRead ReadSettingsFile(const std::string& path);

// Writes every key, replacing the file whole: a reader sees the old file or
// the new one, never a part, and of two writers the last one wins. Makes
// the file's directory when it is missing. Empty on success, else why not.
std::string WriteSettingsFile(const std::string& path, const std::map<std::string, std::string>& values);
