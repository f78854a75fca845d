#pragma once

#include <string>

struct Session;

// The main window's title: "ZEP - " and the waveform's file name, with " *"
// after it while the waveform has changes not yet saved ("ZEP - sine.wav *").
std::string WindowTitle(const Session& session);
// The waveform's file name without the blanks the status panel pads it
// with; empty while a save that was left has emptied it.
std::string ShownFileName(const Session& session);
