#pragma once

#include <string>

// The program's own switches; the toolkit's own are handed to it.
struct ProgramOptions {
  std::string com1Device = "/dev/ttyS0";
  std::string com2Device = "/dev/ttyS1";
  std::string gpibLibrary;  // empty: the usual NI-488 libraries in turn
  std::string visaLibrary;  // empty: the usual VISA libraries in turn
  std::string traceFile;    // empty: no wire trace
  std::string settingsFile;  // empty: the user's own settings file
  bool noSettings = false;   // start from the defaults and keep nothing
  std::string openFile;      // empty: none; else the waveform file opened at start
  bool help = false;
  bool version = false;
};
