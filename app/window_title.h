#pragma once

#include <string>

struct Session;

// The main window's title: "ZEP - " and the waveform's file name, with " *"
// after it while the waveform has changes not yet saved ("ZEP - sine.wav *").
std::string WindowTitle(const Session& session);
