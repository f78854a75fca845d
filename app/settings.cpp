#include "app/settings.h"

#include <charconv>
#include <optional>

#include "app/session.h"
#include "files/file_memory.h"
#include "synth/spectrum.h"

namespace {

// Text fields of the settings and their keys.
struct TextKey {
  const char* key;
  std::string RememberedSettings::*field;
};
struct LinkTextKey {
  const char* key;
  std::string RememberedLink::*field;
};

constexpr TextKey kTextKeys[] = {
    {"link/gpib-library", &RememberedSettings::gpibLibrary},
    {"link/visa-library", &RememberedSettings::visaLibrary},
};
constexpr LinkTextKey kLinkTextKeys[] = {
    {"link/route", &RememberedLink::route},
    {"link/card", &RememberedLink::card},
    {"link/port", &RememberedLink::port},
    {"link/address", &RememberedLink::address},
    {"link/device", &RememberedLink::device},
    {"link/port-device", &RememberedLink::portDevice},
    {"link/adapter-device", &RememberedLink::adapterDevice},
    {"link/resource", &RememberedLink::resource},
    {"link/added-route", &RememberedLink::addedRoute},
};
struct WindowKey {
  const char* key;
  int WindowPlace::*field;
};
constexpr WindowKey kWindowKeys[] = {
    {"window/x", &WindowPlace::x},
    {"window/y", &WindowPlace::y},
    {"window/width", &WindowPlace::width},
    {"window/height", &WindowPlace::height},
};

struct SpectrumFlagKey {
  const char* key;
  bool SpectrumPaneState::*field;
};
constexpr SpectrumFlagKey kSpectrumFlags[] = {
    {"spectrum/open", &SpectrumPaneState::open},
    {"spectrum/played", &SpectrumPaneState::played},
    {"spectrum/log-axis", &SpectrumPaneState::logAxis},
};

std::string DirectoryKey(int kind) { return std::string("directories/") + FileKindName(static_cast<FileKind>(kind)); }
std::string RecentKey(int index) { return "recent/" + std::to_string(index + 1); }

std::optional<int> Integer(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<SpectrumWindow> WindowNamed(const std::string& name) {
  for (SpectrumWindow window : kSpectrumWindows) {
    if (name == WindowName(window)) return window;
  }
  return std::nullopt;
}

// Reads the spectrum pane's keys; the first problem found, or empty.
std::string ReadSpectrum(const SettingsValues& values, SpectrumPaneState& spectrum) {
  for (const SpectrumFlagKey& k : kSpectrumFlags) {
    const auto found = values.find(k.key);
    if (found == values.end()) continue;
    if (found->second != "true" && found->second != "false") return std::string(k.key) + " is '" + found->second + "'";
    spectrum.*k.field = found->second == "true";
  }
  const auto window = values.find("spectrum/window");
  if (window == values.end()) return "";
  const std::optional<SpectrumWindow> named = WindowNamed(window->second);
  if (!named) return "spectrum/window is '" + window->second + "'";
  spectrum.window = *named;
  return "";
}

// Reads the keys into the settings; the first problem found, or empty.
std::string Read(const SettingsValues& values, RememberedSettings& settings) {
  const auto text = [&](const std::string& key) -> const std::string* {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &found->second;
  };
  for (const LinkTextKey& k : kLinkTextKeys) {
    if (const std::string* value = text(k.key)) settings.link.*k.field = *value;
  }
  for (const TextKey& k : kTextKeys) {
    if (const std::string* value = text(k.key)) settings.*k.field = *value;
  }
  const RememberedLink& link = settings.link;
  if (!KnownRoute(link.route)) return "link/route is '" + link.route + "'";
  if (!KnownCard(link.card)) return "link/card is '" + link.card + "'";
  if (!KnownPort(link.port)) return "link/port is '" + link.port + "'";
  if (!link.addedRoute.empty() && !KnownAddedRoute(link.addedRoute)) {
    return "link/added-route is '" + link.addedRoute + "'";
  }
  if (const std::string* baud = text("link/baud")) {
    const std::optional<int> value = Integer(*baud);
    if (!value || !KnownBaud(*value)) return "link/baud is '" + *baud + "'";
    settings.link.baud = *value;
  }
  for (const WindowKey& k : kWindowKeys) {
    const std::string* value = text(k.key);
    if (value == nullptr || value->empty()) continue;
    const std::optional<int> number = Integer(*value);
    if (!number) return std::string(k.key) + " is '" + *value + "'";
    settings.window.*k.field = *number;
  }
  for (int kind = 0; kind < FileKindCount; ++kind) {
    if (const std::string* value = text(DirectoryKey(kind))) settings.directories[static_cast<size_t>(kind)] = *value;
  }
  for (int i = 0; i < RecentFileLimit; ++i) {
    const std::string* value = text(RecentKey(i));
    if (value != nullptr && !value->empty()) settings.recentFiles.push_back(*value);
  }
  return ReadSpectrum(values, settings.spectrum);
}

}  // namespace

SettingsValues ToValues(const RememberedSettings& settings) {
  SettingsValues values;
  values["version"] = std::to_string(SettingsVersion);
  for (const LinkTextKey& k : kLinkTextKeys) values[k.key] = settings.link.*k.field;
  values["link/baud"] = std::to_string(settings.link.baud);
  for (const TextKey& k : kTextKeys) values[k.key] = settings.*k.field;
  for (const WindowKey& k : kWindowKeys) {
    values[k.key] = settings.window.Known() ? std::to_string(settings.window.*k.field) : "";
  }
  for (int kind = 0; kind < FileKindCount; ++kind) values[DirectoryKey(kind)] = settings.directories[static_cast<size_t>(kind)];
  for (int i = 0; i < RecentFileLimit; ++i) {
    values[RecentKey(i)] = i < static_cast<int>(settings.recentFiles.size()) ? settings.recentFiles[static_cast<size_t>(i)] : "";
  }
  for (const SpectrumFlagKey& k : kSpectrumFlags) values[k.key] = settings.spectrum.*k.field ? "true" : "false";
  values["spectrum/window"] = WindowName(settings.spectrum.window);
  return values;
}

SettingsReading FromValues(const SettingsValues& values) {
  SettingsReading reading;
  if (values.empty()) return reading;
  const auto version = values.find("version");
  if (version == values.end()) {
    reading.problem = "has no version";
    return reading;
  }
  const std::optional<int> number = Integer(version->second);
  if (!number || *number < 1) {
    reading.problem = "has the version '" + version->second + "'";
    return reading;
  }
  if (*number > SettingsVersion) {
    reading.problem = "was made by a newer version (" + version->second + ")";
    reading.newer = true;
    return reading;
  }
  RememberedSettings read;
  reading.problem = Read(values, read);
  if (reading.problem.empty()) reading.settings = read;
  return reading;
}

RememberedSettings CollectSettings(const Session& session, const WindowPlace& window) {
  RememberedSettings settings;
  settings.link = LinkFormChoices(session.link);
  settings.gpibLibrary = session.options.gpibLibrary;
  settings.visaLibrary = session.options.visaLibrary;
  settings.window = window;
  settings.directories = session.files.lastDirectories;
  settings.recentFiles = session.files.recentFiles;
  settings.spectrum = session.spectrum;
  return settings;
}

void ApplySettings(Session& session, const RememberedSettings& settings) {
  FillLinkForm(session.link, settings.link);
  if (session.options.gpibLibrary.empty()) session.options.gpibLibrary = settings.gpibLibrary;
  if (session.options.visaLibrary.empty()) session.options.visaLibrary = settings.visaLibrary;
  session.files.lastDirectories = settings.directories;
  session.files.recentFiles = settings.recentFiles;
  session.spectrum = settings.spectrum;
}

SettingsStart StartFrom(const std::string& path, const SettingsValues& values, const std::string& unreadable,
                        const std::string& unwritable) {
  SettingsStart start;
  const std::string file = "zep: settings file " + path + " ";
  if (!unreadable.empty()) {
    start.warning = file + unreadable + "; starting with the defaults";
    start.mayWrite = false;
    return start;
  }
  const SettingsReading reading = FromValues(values);
  if (!reading.problem.empty()) {
    start.warning = file + reading.problem + "; starting with the defaults, the file is left as it is";
    start.mayWrite = false;
    return start;
  }
  start.settings = reading.settings;
  if (!unwritable.empty()) {
    start.warning = file + "cannot be written (" + unwritable + "); the settings of this run are not kept";
    start.mayWrite = false;
  }
  return start;
}
