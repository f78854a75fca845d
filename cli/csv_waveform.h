#pragma once

#include <string>
#include <string_view>
#include <vector>

// Waveforms as comma-separated values: reading a column of volts (with or
// without a time column beside it), resampling, and writing.

struct CsvOptions {
  // 1-based column of the volts; 0: the only column, or the second of two
  // or more. The first column holds the times whenever the volts are in
  // another one. The first line of numbers decides for all.
  int column = 0;
  // Volts outside -5 .. 5 V are set to the nearest limit instead of refused.
  bool clip = false;
};

// What a CSV text gives: the volts in order, the times (empty when the text
// has no time column), or the reason it was refused.
struct CsvSamples {
  std::vector<double> volts;
  std::vector<double> times;
  std::string error;
};

// Lines end with LF or CR LF (a UTF-8 byte-order mark may come first); fields are separated by commas, semicolons or
// tabs; blank lines are skipped. The first line may be a header (any field
// not a number). Every other line must hold numbers in C notation; the
// message of a refusal names the line.
CsvSamples ReadCsvSamples(std::string_view text, const CsvOptions& options);

// The samples at `count` points evenly spaced from the first sample to the
// last, by linear interpolation: in time when there are times (which must
// then increase), else in sample number. Empty error on success.
CsvSamples ResampleLinear(const CsvSamples& samples, int count);

// "time,volts" and a line for each point: time i / sampleRate in seconds,
// volts with four decimals, as the waveform file holds them.
std::string FormatCsv(const float* points, int count, double sampleRate);
