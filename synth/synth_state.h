#pragma once

#include <cstdint>

// State of the shape generators that lives for the whole run.
struct SynthState {
  std::int16_t periodCount = 0;
};
