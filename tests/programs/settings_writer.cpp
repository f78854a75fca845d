// Writes one bench's settings to a settings file again and again, as an
// editor ending would: for the test of two writers at once.
// Usage: zep-settings-writer FILE NAME WIDTH ROUNDS
#include <cstdio>
#include <string>

#include "app/settings.h"
#include "platform/qt/settings_file.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: zep-settings-writer FILE NAME WIDTH ROUNDS\n", stderr);
    return 2;
  }
  const std::string name = argv[2];
  RememberedSettings settings;
  settings.link.route = "serial";
  settings.link.port = "device";
  settings.link.portDevice = "/dev/serial/by-id/usb-" + name;
  settings.window = WindowPlace{1, 2, std::stoi(argv[3]), 600};
  settings.directories = {"/w/" + name, "/c/" + name, "/i/" + name, "/a/" + name};
  for (int i = 0; i < 8; ++i) settings.recentFiles.push_back("/w/" + name + "/" + std::to_string(i) + ".wav");
  const int rounds = std::stoi(argv[4]);
  for (int i = 0; i < rounds; ++i) {
    const std::string failure = WriteSettingsFile(argv[1], ToValues(settings));
    if (!failure.empty()) {
      std::fprintf(stderr, "%s\n", failure.c_str());
      return 1;
    }
  }
  return 0;
}
