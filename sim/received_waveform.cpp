/*
 * Turns the waveform an instrument holds into the text of a waveform file and keeps that file
 * current. Loaded takes a full snapshot and writes it; Received afterwards compares just the
 * trigger settings and rewrites on a change. Both end in Write, which leaves its outcome in
 * error_.
 */
#include "sim/received_waveform.h"

#include <cstdio>
#include <fstream>

#include "files/waveform_text.h"
#include "model/waveform.h"

namespace fg81x {

namespace {

// What a waveform file holds when the generator was never told.
constexpr double kDefaultSampleRate = 40000000.0;

}  // namespace

double CodeVolts(std::int16_t code, double amplitudeVpp, double offsetVolts) {
  // The half code centres the range: at 10 Vpp and 1 V offset, -2048 gives 1 - 2047.5 * 10 / 4095
  // = -4 V and 2047 gives 6 V.
  return offsetVolts + (code + 0.5) * amplitudeVpp / 4095.0;
}

int FileTriggerSource(int tsrc) {
  switch (tsrc) {
    case 4: return TriggerLine;
    case 1: return TriggerInternal;
    case 2: return TriggerExternalPositive;
    case 3: return TriggerExternalNegative;
    case 0: return TriggerKeypad;
    default: return TriggerNone;
  }
}

ReceivedWaveform TakeReceivedWaveform(const Instrument& instrument) {
  const GeneratorState& state = instrument.State();
  ReceivedWaveform received;
  received.codes = instrument.Waveform();
  // A negative amplitude becomes 0, which puts every point at the offset voltage.
  received.amplitudeVpp = state.amplitudeVpp < 0.0 ? 0.0 : state.amplitudeVpp;
  received.offsetVolts = state.offsetVolts;
  received.sampleRate = state.sampleRate < 0.0 ? kDefaultSampleRate : state.sampleRate;
  received.triggerSource = state.triggerSource;
  received.triggerRate = state.triggerRate;
  return received;
}

std::string WaveformFileText(const ReceivedWaveform& received) {
  Waveform header;
  header.sampleRate = static_cast<float>(received.sampleRate);
  header.triggerSource = static_cast<std::int16_t>(FileTriggerSource(received.triggerSource));
  // A rate the file could not hold keeps the program's default.
  if (received.triggerRate >= LowestTriggerRate && received.triggerRate <= HighestTriggerRate) {
    header.triggerRate = received.triggerRate;
  }
  std::string text = FormatHeader(header, static_cast<int>(received.codes.size()));
  for (std::int16_t code : received.codes) {
    text += FormatPoint(static_cast<float>(CodeVolts(code, received.amplitudeVpp, received.offsetVolts)));
  }
  return text;
}

void WaveformFileWriter::Loaded(const Instrument& instrument) {
  waveform_ = TakeReceivedWaveform(instrument);
  haveWaveform_ = true;
  Write();
}

void WaveformFileWriter::Received(const Instrument& instrument) {
  // Trigger settings that arrive before the first waveform are not lost: Loaded reads them from
  // the state.
  if (!haveWaveform_) return;
  const GeneratorState& state = instrument.State();
  // This runs after each batch of bytes, so unchanged settings must not cause a write. A later
  // amplitude or offset change leaves the file's volts alone until the next Loaded.
  if (state.triggerSource == waveform_.triggerSource && state.triggerRate == waveform_.triggerRate) return;
  waveform_.triggerSource = state.triggerSource;
  waveform_.triggerRate = state.triggerRate;
  Write();
}

void WaveformFileWriter::Write() {
  // Written beside the file and renamed over it, so a reader never sees
  // half a file.
  const std::string temporary = path_ + ".part";
  {
    std::ofstream out(temporary, std::ios::out | std::ios::trunc | std::ios::binary);
    out << WaveformFileText(waveform_);
    // Closing flushes the buffer, so a late failure such as a full disk shows in the test below,
    // and the old file stays in place.
    out.close();
    if (!out) {
      error_ = "cannot write " + temporary;
      return;
    }
  }
  if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
    error_ = "cannot replace " + path_;
    return;
  }
  error_.clear();
}

}  // namespace fg81x
