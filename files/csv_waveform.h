#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"

// Waveforms as comma-separated values: reading the volts (and the times
// beside them) of a scope capture or a spreadsheet, resampling, and writing.

// The largest capture read: its rows (blank lines and comments apart) and
// the fields of a row.
inline constexpr std::size_t MaxCsvRows = 10'000'000;
inline constexpr std::size_t MaxCsvFields = 10'000;

struct CsvOptions {
  // 1-based columns of the times and the volts; 0: chosen from the data.
  // By default the times are in the first column that holds a number in
  // every data row (in the first one, and empty in none) and the volts in
  // the next such column; a file with one such column holds volts only.
  // With only the volts' column given, the times are in the first such
  // column before it (none when there is none); with only the times'
  // column given, the volts are in the next such one. Where that would
  // leave out a column of numbers for an empty field in it (the volts of a
  // capture with one value missing), the row of that field is refused.
  int timeColumn = 0;
  int valueColumn = 0;
  // Fields separated by semicolons only, numbers written with a decimal
  // comma. Otherwise commas, semicolons and tabs all separate fields.
  bool decimalComma = false;
  // The volts a row may hold: -maxVolts .. maxVolts.
  double maxVolts = 5.0;
  // Volts outside the limits are set to the nearest one instead of refused.
  bool clip = false;
  // Volts beyond the limits are read as they are, and the whole capture is
  // scaled about 0 V so that its largest magnitude is maxVolts.
  bool fit = false;
  // The rows are taken to the point count by libsamplerate's best sinc
  // converter (from the rows evenly spaced in time, linearly where the
  // times are not even) instead of linear interpolation.
  bool bandLimited = false;
};

// What a CSV text gives: the volts in order, the times (empty when the text
// has no time column), or the reason it was refused.
struct CsvSamples {
  std::vector<double> volts;
  std::vector<double> times;
  std::string error;
};

// Lines end with LF, CR LF or CR (a UTF-8 byte-order mark may come first);
// blank lines and lines starting with '#' are skipped, and so are the
// header lines: every line before the first row of numbers (empty fields
// aside; with both columns given, only theirs count), except the rows just
// before it that hold numbers in the chosen columns and have as many fields
// (a capture's metadata beside its first points). Fields may be quoted with
// '"', line breaks inside the quotes included. From the first data row on,
// every row has as many fields and numbers in C notation in the chosen
// columns; hexadecimal numbers are refused, and the times must rise. An
// empty field in a column that holds numbers in other rows is refused
// rather than let another column be chosen. Times that count samples
// (0, 1, 2, ...) are multiplied by the interval a header gives under the
// name "Increment" or "Sample Interval", when one does. At most MaxCsvRows
// records of MaxCsvFields fields are read. The message of a refusal names
// the line.
CsvSamples ReadCsvSamples(std::string_view text, const CsvOptions& options);

// The samples at `count` points evenly spaced from the first sample to the
// last, by linear interpolation: in time when there are times (which must
// then increase), else in sample number. Empty error on success.
CsvSamples ResampleLinear(const CsvSamples& samples, int count);

// The highest sampling frequency a waveform keeps, in hertz.
inline constexpr double MaxCsvSampleRate = 40e6;

// A CSV text made into the points of a waveform: read, then resampled to
// `points` (0: as many points as rows) evenly in time when it has a time
// column, else in sample number. With a time column the sampling frequency
// is (count - 1) over the time from the first point to the last; 0 without.
struct CsvWaveform {
  std::vector<float> volts;
  double sampleRate = 0.0;
  std::string error;
  // When the frequency was refused as too high: the most points that keep
  // it within MaxCsvSampleRate (below 8 when no waveform can).
  int fittingPoints = 0;
};
CsvWaveform ImportCsv(std::string_view text, const CsvOptions& options, int points);

// "time,volts" and a line for each point first .. first+count-1: time
// i / sampleRate in seconds, volts with four decimals, as the waveform
// file holds them.
std::string FormatCsv(const float* points, int count, double sampleRate, int first = 0);
// The same text handed to write a piece at a time, for a file.
void WriteCsv(const float* points, int count, double sampleRate, const PieceWriter& write);
// One line a point, the volts with four decimals.
std::string FormatVoltLines(const float* points, int count, int first = 0);
