#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sim/instrument.h"

namespace fg81x {

// The volts a DAC code stands for on a generator set to this amplitude and
// offset: codes -2048 and 2047 are the two ends of the amplitude around the
// offset, each code the middle of its step.
double CodeVolts(std::int16_t code, double amplitudeVpp, double offsetVolts);

// The trigger source of a waveform file (0 line, 2 internal, 3 and 4 the
// external slopes, 5 keypad, 6 none) that a "TSRC" setting stands for; the
// generator cannot tell a PC-mouse trigger from its keypad, both are 5.
int FileTriggerSource(int tsrc);

// A waveform as the instrument received it, with the settings it was sent
// with, and the trigger settings made since.
struct ReceivedWaveform {
  std::vector<std::int16_t> codes;
  double amplitudeVpp = 0.0;
  double offsetVolts = 0.0;
  double sampleRate = 0.0;
  int triggerSource = -1;  // the TSRC value, -1 until set
  double triggerRate = -1.0;
};

// The last verified waveform and the instrument's present settings.
ReceivedWaveform TakeReceivedWaveform(const Instrument& instrument);

// The text of a waveform file holding the received waveform in volts.
std::string WaveformFileText(const ReceivedWaveform& waveform);

// Keeps a waveform file up to date with what the instrument received: it is
// written when a waveform has been loaded, and again when trigger settings
// arrive later.
class WaveformFileWriter {
 public:
  explicit WaveformFileWriter(std::string path) : path_(std::move(path)) {}

  // After each verified block.
  void Loaded(const Instrument& instrument);
  // After each batch of received bytes.
  void Received(const Instrument& instrument);
  // Why the last write failed; empty when it succeeded.
  const std::string& Error() const { return error_; }

 private:
  void Write();

  std::string path_;
  bool haveWaveform_ = false;
  ReceivedWaveform waveform_;
  std::string error_;
};

}  // namespace fg81x
