#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/waveform.h"
#include "platform/form.h"

enum LinkInterface : std::int16_t { NoInterface = 0, CecGpib = 1, NiGpib = 2, Rs232 = 3 };
enum GeneratorModel : std::int16_t { NoModel = -1, ModelFG817 = 0, ModelFG812 = 1 };

// What the program knows about the connection to the generator.
struct LinkSettings {
  LinkInterface interface = NoInterface;
  std::int16_t baudCode = 0;  // baud / 100: 192, 96, 24; 0 = none
  std::int16_t comPort = 0;   // 1, 2; 0 = none
  std::int16_t address = 19;  // GPIB primary address 0 .. 30
  std::string deviceName = "FG81X";
  std::int16_t linkReady = 0;
  GeneratorModel model = NoModel;
};

// Everything of the generator link that lives for the whole run.
struct LinkState {
  LinkSettings settings;
  // The last reply read, and a copy of the last identification reply; a
  // reply overwrites only its own characters and terminating zero.
  std::array<char, 80> replyText{};
  std::array<char, 80> identityText{};
  // DAC codes of the waveform, -2048 .. 2047.
  std::array<std::int16_t, MaxPoints> dacCodes{};
};
