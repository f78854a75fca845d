#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "display/spectrum_pane.h"
#include "files/file_state.h"
#include "link/link_memory.h"

struct Session;

// The version of the settings this program writes; a file of a later one is
// left alone.
inline constexpr int SettingsVersion = 1;

// The window's frame on the screen; none known while the size is 0.
struct WindowPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Known() const { return width > 0 && height > 0; }
  bool operator==(const WindowPlace&) const = default;
};

// What one run leaves for the next.
struct RememberedSettings {
  RememberedLink link;
  std::string gpibLibrary;  // empty: the usual libraries
  std::string visaLibrary;
  WindowPlace window;
  std::array<std::string, FileKindCount> directories;
  std::vector<std::string> recentFiles;
  // The spectrum pane: whether it is open and the user's choices on it.
  SpectrumPaneState spectrum;
  bool operator==(const RememberedSettings&) const = default;
};

// The settings as the file's keys ("link/route") and texts. Every key is
// written, also where its text is empty, so a file written whole replaces
// every key of the one before it.
using SettingsValues = std::map<std::string, std::string>;
SettingsValues ToValues(const RememberedSettings& settings);

// The settings a file's keys give; problem says why they were refused
// ("has no version", "made by a newer version (2)", "link/baud is 7"), and
// then the settings are the defaults. No keys at all is a first start.
struct SettingsReading {
  RememberedSettings settings;
  std::string problem;
  bool newer = false;  // a later version's file
};
SettingsReading FromValues(const SettingsValues& values);

// The session's settings now, with the window's frame.
RememberedSettings CollectSettings(const Session& session, const WindowPlace& window);
// The remembered link fills the form (nothing is connected), the libraries
// apply where the command line named none, the directories and the recent
// files go to the file prompts, the spectrum pane takes its choices.
void ApplySettings(Session& session, const RememberedSettings& settings);

// How a run starts from its settings file: the settings, what to say once on
// standard error (empty: nothing), and whether the file may be written at
// the end. A file that cannot be read, is damaged or is of a newer version
// gives the defaults and is left as it is; one that cannot be written is
// read and left as it is.
struct SettingsStart {
  RememberedSettings settings;
  std::string warning;
  bool mayWrite = true;
};
SettingsStart StartFrom(const std::string& path, const SettingsValues& values, const std::string& unreadable,
                        const std::string& unwritable);
