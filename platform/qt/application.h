#pragma once

#include <memory>
#include <string>
#include <vector>

class QApplication;

// True when Qt can be given a display: an X or Wayland display in the
// environment, a platform named by QT_QPA_PLATFORM, or a -platform switch
// among the toolkit's arguments.
bool DisplayAvailable(const std::vector<std::string>& toolkitArguments);

// Makes the application object. When the display cannot be opened the
// process ends with "Mn Sys Err - FATAL - InitGrafix failed." and exit code
// 8. Afterwards numbers are printed and read in the C locale (a point),
// whatever the user's locale, as the generator and the waveform files expect.
std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv);
