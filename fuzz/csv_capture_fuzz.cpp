// Feeds arbitrary bytes to the CSV reader as a capture, with the options
// taken from the first byte, and checks what it gives back: a refusal, or
// volts within the limits and times that rise, resampled to a waveform
// whose frequency stays within the format's.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/csv_waveform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  CsvOptions options;
  options.timeColumn = choice & 0x03;
  options.valueColumn = (choice >> 2) & 0x03;
  options.decimalComma = (choice & 0x10) != 0;
  options.clip = (choice & 0x20) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const CsvSamples samples = ReadCsvSamples(text, options);
  if (samples.error.empty()) {
    if (!samples.times.empty() && samples.times.size() != samples.volts.size()) std::abort();
    for (std::size_t i = 0; i < samples.volts.size(); ++i) {
      if (!(std::fabs(samples.volts[i]) <= options.maxVolts)) std::abort();
      if (i > 0 && !samples.times.empty() && !(samples.times[i] > samples.times[i - 1])) std::abort();
    }
  }
  const CsvWaveform imported = ImportCsv(text, options, (choice & 0x40) != 0 ? 100 : 0);
  if (imported.error.empty()) {
    if (imported.volts.size() < 8 || imported.volts.size() > 16300) std::abort();
    if (!(imported.sampleRate >= 0.0 && imported.sampleRate <= MaxCsvSampleRate)) std::abort();
  }
  return 0;
}
