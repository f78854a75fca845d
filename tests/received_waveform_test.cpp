#include "sim/received_waveform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// How the simulator's --save turns the codes it received back into volts.

namespace {

TEST(ReceivedWaveform, CodesDecodeAroundTheOffsetOverTheAmplitude) {
  struct Case {
    std::int16_t code;
    double amplitude, offset, volts;
  };
  const std::vector<Case> cases{
      {-2048, 4.0, 0.0, -2.0},   {2047, 4.0, 0.0, 2.0},  {-2048, 2.0, 1.0, 0.0},
      {2047, 2.0, 1.0, 2.0},     {0, 4095.0, 0.0, 0.5},  {1234, 0.0, 1.5, 1.5},  // DC: the level
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(fg81x::CodeVolts(c.code, c.amplitude, c.offset), c.volts) << c.code;
  }
}

TEST(ReceivedWaveform, FileCarriesTheSettingsAndOneVoltagePerLine) {
  fg81x::ReceivedWaveform received;
  received.codes = {-2048, 2047};
  received.amplitudeVpp = 2.0;
  received.offsetVolts = 0.5;
  received.sampleRate = 1000.0;
  received.triggerSource = 1;  // TSRC1: internal
  received.triggerRate = 250.0;
  EXPECT_EQ(fg81x::WaveformFileText(received), "2\r\n1000.0000\r\n2\r\n250.0000\r\n-0.5000\r\n 1.5000\r\n");

  // Trigger settings never made give no source and the usual rate.
  received.triggerSource = -1;
  received.triggerRate = -1.0;
  EXPECT_EQ(fg81x::WaveformFileText(received), "2\r\n1000.0000\r\n6\r\n1000.0000\r\n-0.5000\r\n 1.5000\r\n");
}

TEST(ReceivedWaveform, TriggerSettingsMapToTheFilesSources) {
  const std::vector<std::pair<int, int>> cases{{4, 0}, {1, 2}, {2, 3}, {3, 4}, {0, 5}, {5, 6}, {-1, 6}};
  for (const auto& [tsrc, source] : cases) EXPECT_EQ(fg81x::FileTriggerSource(tsrc), source) << tsrc;
}

}  // namespace
