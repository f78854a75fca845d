/*
 * Reads CSV text into samples, resamples them and writes points back as CSV. ReadCsvSamples
 * splits, parses and range-checks one line at a time and stops at the first bad one;
 * ResampleLinear can then take its result, using the times if there are any. Failures come back in
 * the error field, so a caller must look at it first: volts may already hold the samples read
 * before the bad line.
 */
#include "cli/csv_waveform.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/number_text.h"
#include "core/text_format.h"

namespace {

constexpr double kLowestVolts = -5.0;
constexpr double kHighestVolts = 5.0;

// Made once and kept, so that strtod_l reads a point as the decimal sign whatever locale the
// program runs in.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find_first_of(",;\t", start);
    fields.push_back(Trimmed(line.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// A whole field in C notation, finite.
std::optional<double> Number(const std::string& field) {
  // strtod_l would convert nothing here and leave end at the start, which would pass the test
  // below as 0.
  if (field.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = strtod_l(field.c_str(), &end, CLocale());
  // Refuses text after the number, as in "1.5V", and also "inf", "nan" and overflowing values such
  // as 1e999.
  if (end != field.c_str() + field.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string LineError(int line, const std::string& text) { return Format("line %d: %s", line, text.c_str()); }

}  // namespace

CsvSamples ReadCsvSamples(std::string_view text, const CsvOptions& options) {
  CsvSamples samples;
  bool firstLine = true;
  // Chosen at the first line of numbers, kept for the others.
  int column = options.column;
  int lineNumber = 0;
  // A byte-order mark before the first line is no part of it.
  std::size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Blank lines are counted for messages but leave firstLine set, so a header may follow them.
    if (Trimmed(line).empty()) continue;
    const std::vector<std::string> fields = Fields(line);
    std::vector<double> numbers;
    for (const std::string& field : fields) {
      const std::optional<double> number = Number(field);
      if (!number) break;
      numbers.push_back(*number);
    }
    const bool header = firstLine && numbers.size() != fields.size();
    firstLine = false;
    if (header) continue;
    if (numbers.size() != fields.size()) {
      samples.error = LineError(lineNumber, "'" + fields[numbers.size()] + "' is not a number");
      return samples;
    }
    const int count = static_cast<int>(fields.size());
    if (column == 0) column = count == 1 ? 1 : 2;
    if (column > count) {
      samples.error = LineError(lineNumber, Format("no column %d", column));
      return samples;
    }
    double volts = numbers[static_cast<std::size_t>(column - 1)];
    if (volts < kLowestVolts || volts > kHighestVolts) {
      if (!options.clip) {
        samples.error = LineError(
            lineNumber, Format("%s V is outside -5 .. 5 V", fields[static_cast<std::size_t>(column - 1)].c_str()));
        return samples;
      }
      volts = std::clamp(volts, kLowestVolts, kHighestVolts);
    }
    samples.volts.push_back(volts);
    // times is thus either empty or as long as volts, which ResampleLinear relies on when it
    // indexes both.
    if (column != 1) samples.times.push_back(numbers[0]);
  }
  return samples;
}

CsvSamples ResampleLinear(const CsvSamples& samples, int count) {
  CsvSamples result;
  const std::vector<double>& volts = samples.volts;
  const std::vector<double>& times = samples.times;
  const bool timed = !times.empty();
  if (volts.size() < 2 || count < 2) {
    result.error = "resampling needs at least two samples";
    return result;
  }
  for (std::size_t i = 1; timed && i < times.size(); ++i) {
    // Equal times are refused too, as they would make a segment of zero width to divide by; the
    // negated test also catches NaN.
    if (!(times[i] > times[i - 1])) {
      result.error = "the times do not increase";
      return result;
    }
  }
  const double last = static_cast<double>(volts.size() - 1);
  const double first = timed ? times.front() : 0.0;
  const double span = timed ? times.back() - times.front() : last;
  // The positions only rise, so segment moves forward and never restarts; the loop's limit keeps
  // segment + 1 a valid index.
  std::size_t segment = 0;
  for (int i = 0; i < count; ++i) {
    // Three untimed samples at five points give positions 0, 0.5, 1, 1.5 and 2; the last is set
    // directly so that rounding in the division cannot move it.
    const double position = i == count - 1 ? first + span : first + span * i / (count - 1);
    const auto at = [&](std::size_t k) { return timed ? times[k] : static_cast<double>(k); };
    while (segment + 2 < volts.size() && at(segment + 1) <= position) ++segment;
    const double from = at(segment);
    const double to = at(segment + 1);
    const double fraction = std::clamp((position - from) / (to - from), 0.0, 1.0);
    result.volts.push_back(volts[segment] + (volts[segment + 1] - volts[segment]) * fraction);
    if (timed) result.times.push_back(position);
  }
  return result;
}

// Each line as printf's "%.9g,%.4f\n" writes it in the C locale.
std::string FormatCsv(const float* points, int count, double sampleRate) {
  std::string text = "time,volts\n";
  text.reserve(text.size() + static_cast<std::size_t>(count) * 24);
  for (int i = 0; i < count; ++i) {
    // At a rate of 1000, point 1 with 0.5 V gives "0.001,0.5000".
    AppendGeneral(text, i / sampleRate, 9);
    text.push_back(',');
    AppendFixed(text, points[i], 4);
    text.push_back('\n');
  }
  return text;
}
