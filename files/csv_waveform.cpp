#include "files/csv_waveform.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/number_text.h"
#include "core/sinc_resample.h"
#include "core/text_block.h"
#include "core/text_format.h"
#include "files/csv_records.h"
#include "files/waveform_text.h"

namespace {

constexpr char kPointCountRefusal[] = "Invalid Number of Points value. Min= 8, Max= 16300.";

enum class Kind { Empty, Number, Hex, Text };

struct Cell {
  Kind kind = Kind::Empty;
  double value = 0.0;
};

bool NumberLike(Kind kind) { return kind == Kind::Number || kind == Kind::Hex; }

// A whole field as a finite number in C notation (a decimal comma in
// place of the point when asked); hexadecimal apart, to be refused as such.
Cell Classify(std::string_view field, bool decimalComma) {
  if (field.empty()) return {};
  std::string_view digits = field;
  if (digits.front() == '+') digits.remove_prefix(1);
  const std::string_view unsigned_ = !digits.empty() && digits.front() == '-' ? digits.substr(1) : digits;
  if (unsigned_.size() > 1 && unsigned_[0] == '0' && (unsigned_[1] == 'x' || unsigned_[1] == 'X')) {
    return {Kind::Hex};
  }
  if (digits.empty() || (digits.data() != field.data() && digits.front() == '-')) return {Kind::Text};
  char copy[64];
  if (decimalComma) {
    if (digits.size() > sizeof copy || digits.find('.') != std::string_view::npos) return {Kind::Text};
    std::replace_copy(digits.begin(), digits.end(), copy, ',', '.');
    digits = std::string_view(copy, digits.size());
  }
  double value = 0.0;
  const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (fault != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return {Kind::Text};
  return {Kind::Number, value};
}

// A row of numbers: no field is text, at least one is a number. With both
// columns named only theirs count, so that columns of text beside them
// (dates, labels) are skipped.
bool NumericRow(const std::vector<std::string_view>& fields, const CsvOptions& options) {
  const bool named = options.timeColumn > 0 && options.valueColumn > 0;
  bool number = false;
  for (std::size_t column = 0; column < fields.size(); ++column) {
    const int given = static_cast<int>(column) + 1;
    if (named && given != options.timeColumn && given != options.valueColumn) continue;
    const Kind kind = Classify(fields[column], options.decimalComma).kind;
    if (kind == Kind::Text) return false;
    number = number || kind != Kind::Empty;
  }
  const std::size_t needed = static_cast<std::size_t>(std::max(options.timeColumn, options.valueColumn));
  return number && (!named || fields.size() >= needed);
}

std::string LineError(int line, const std::string& text) { return Format("line %d: %s", line, text.c_str()); }

// The hint beside a refusal of a line that may hold decimal commas.
std::string DecimalCommaHint(std::string_view line, bool decimalComma) {
  const bool both = line.find(';') != std::string_view::npos && line.find(',') != std::string_view::npos;
  return !decimalComma && both ? " (decimal commas are read only when asked for)" : "";
}

// The columns of the times (-1: none) and of the volts, 0-based.
struct Columns {
  int time = -1;
  int value = -1;
};

// What the rows from the first row of numbers on show of each column.
struct ColumnSurvey {
  // Holds a number in every row (empty in none).
  std::vector<char> full;
  // The line of the first row where the column is empty; 0 when none is.
  std::vector<int> emptyOn;
  // Holds something in some row.
  std::vector<char> filled;

  explicit ColumnSurvey(std::size_t width) : full(width, 1), emptyOn(width, 0), filled(width, 0) {}
  int Width() const { return static_cast<int>(full.size()); }
  void Add(const Record& record, const std::vector<std::string_view>& fields) {
    for (std::size_t column = 0; column < fields.size(); ++column) {
      const bool empty = fields[column].empty();
      if (empty && emptyOn[column] == 0) emptyOn[column] = record.line;
      full[column] = full[column] != 0 && !empty;
      filled[column] = filled[column] != 0 || !empty;
    }
  }
};

// The next column from `from` on that holds a number in every data row; -1
// when there is none.
int NextFull(const ColumnSurvey& survey, int from) {
  for (int column = from; column < survey.Width(); ++column) {
    if (survey.full[static_cast<std::size_t>(column)] != 0) return column;
  }
  return -1;
}

// The refusal of the first row where a column from `from` to `to`
// (exclusive) other than `except`, one that holds numbers in other rows,
// is empty; empty when there is none. An empty field never makes the
// columns other than the full rows show them: a capture's times are not
// taken for its volts because one value is missing.
std::string EmptyFieldRefusal(const ColumnSurvey& survey, int from, int to, int except) {
  int found = -1;
  for (int column = from; column < to; ++column) {
    const std::size_t k = static_cast<std::size_t>(column);
    if (column == except || survey.filled[k] == 0 || survey.emptyOn[k] == 0) continue;
    if (found < 0 || survey.emptyOn[k] < survey.emptyOn[static_cast<std::size_t>(found)]) found = column;
  }
  if (found < 0) return "";
  return LineError(survey.emptyOn[static_cast<std::size_t>(found)], Format("column %d is empty", found + 1));
}

// The columns from the options and the data.
std::string ChooseColumns(const CsvOptions& options, const ColumnSurvey& survey, const Record& first,
                          Columns& columns) {
  const int width = survey.Width();
  for (int given : {options.timeColumn, options.valueColumn}) {
    if (given > width) return LineError(first.line, Format("no column %d (the line has %d)", given, width));
  }
  columns = {options.timeColumn - 1, options.valueColumn - 1};
  std::string empty;
  if (columns.time < 0 && columns.value < 0) {
    columns.time = NextFull(survey, 0);
    columns.value = columns.time < 0 ? -1 : NextFull(survey, columns.time + 1);
    if (columns.value < 0) {
      std::swap(columns.time, columns.value);
      empty = EmptyFieldRefusal(survey, 0, width, columns.value);
    }
  } else if (columns.value < 0) {
    columns.value = NextFull(survey, columns.time + 1);
    if (columns.value < 0) empty = EmptyFieldRefusal(survey, columns.time + 1, width, -1);
  } else if (columns.time < 0) {
    const int time = NextFull(survey, 0);
    columns.time = time < columns.value ? time : -1;
    if (columns.time < 0) empty = EmptyFieldRefusal(survey, 0, columns.value, -1);
  }
  if (!empty.empty()) return empty;
  if (columns.value < 0) {
    return Format("no column holds a number in every row from line %d on", first.line);
  }
  if (columns.time == columns.value) return Format("the times and the volts are both in column %d", columns.time + 1);
  return "";
}

// The volts (and the time) of one data row, checked; empty on success.
std::string ReadRow(const Record& record, const std::vector<std::string_view>& fields, const Columns& columns,
                    const CsvOptions& options, CsvSamples& samples) {
  Cell cells[2];
  const int wanted[2] = {columns.value, columns.time};
  for (int k = 0; k < 2; ++k) {
    if (wanted[k] < 0) continue;
    const std::string_view field = fields[static_cast<std::size_t>(wanted[k])];
    cells[k] = Classify(field, options.decimalComma);
    const int size = static_cast<int>(field.size());
    if (cells[k].kind == Kind::Hex) {
      return LineError(record.line,
                       Format("'%.*s' is hexadecimal; only decimal numbers are read", size, field.data()));
    }
    if (cells[k].kind == Kind::Empty) {
      return LineError(record.line, Format("column %d is empty", wanted[k] + 1));
    }
    if (cells[k].kind != Kind::Number) {
      return LineError(record.line, Format("'%.*s' is not a number", size, field.data()) +
                                        DecimalCommaHint(record.text, options.decimalComma));
    }
  }
  double volts = cells[0].value;
  if (!options.fit && (volts < -options.maxVolts || volts > options.maxVolts)) {
    if (!options.clip) {
      const std::string field(fields[static_cast<std::size_t>(columns.value)]);
      return LineError(record.line,
                       field + Format(" V is outside %g .. %g V", -options.maxVolts, options.maxVolts));
    }
    volts = std::clamp(volts, -options.maxVolts, options.maxVolts);
  }
  if (columns.time >= 0) {
    if (!samples.times.empty() && !(cells[1].value > samples.times.back())) {
      return LineError(record.line, "the time " + std::string(fields[static_cast<std::size_t>(columns.time)]) +
                                        " does not rise above the time before" +
                                        DecimalCommaHint(record.text, options.decimalComma));
    }
    samples.times.push_back(cells[1].value);
  }
  samples.volts.push_back(volts);
  return "";
}

// Times that count samples: whole numbers rising by one.
bool IsSampleIndex(const std::vector<double>& times) {
  if (times.empty() || times.front() != std::floor(times.front())) return false;
  for (std::size_t i = 1; i < times.size(); ++i) {
    if (times[i] != times[i - 1] + 1.0) return false;
  }
  return true;
}

// Whether a header field names the interval between samples, as scopes
// write it: "Increment" or "Sample Interval", in any case, a colon after it
// allowed.
bool NamesInterval(std::string_view field) {
  if (field.ends_with(':')) field.remove_suffix(1);
  const auto is = [field](std::string_view name) {
    return field.size() == name.size() && std::equal(field.begin(), field.end(), name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) == b;
           });
  };
  return is("increment") || is("sample interval");
}

// The interval in seconds that the records before the data give: the
// number after the field naming it on its line, or else the number in its
// column on the next record (a line of names over a line of values); 0
// when none gives one.
double HeaderInterval(const std::vector<Record>& records, bool decimalComma) {
  std::vector<std::string_view> fields;
  std::vector<std::string_view> below;
  for (std::size_t r = 0; r < records.size(); ++r) {
    SplitFields(records[r].text, decimalComma, MaxCsvFields, fields);
    for (std::size_t k = 0; k < fields.size(); ++k) {
      if (!NamesInterval(fields[k])) continue;
      Cell value = k + 1 < fields.size() ? Classify(fields[k + 1], decimalComma) : Cell{};
      if (value.kind != Kind::Number && r + 1 < records.size()) {
        SplitFields(records[r + 1].text, decimalComma, MaxCsvFields, below);
        if (k < below.size()) value = Classify(below[k], decimalComma);
      }
      if (value.kind == Kind::Number && value.value > 0.0) return value.value;
    }
  }
  return 0.0;
}

// The first line of a CSV text the program writes.
constexpr char kCsvHeader[] = "time,volts\n";
// The longest line of a CSV text.
constexpr std::size_t kLongestCsvLine = kMaxGeneralLength + kMaxFixedWidth + 2;

// One line of a CSV text as printf's "%.9g,%.4f\n" (or "%.4f\n" without a
// time) writes it in the C locale; returns its end.
char* PutLine(char* at, std::optional<double> time, float volts) {
  if (time) {
    at = PutGeneral<9>(at, *time);
    *at++ = ',';
  }
  at = PutFixed<4>(at, volts);
  *at++ = '\n';
  return at;
}

// The lines of points[first] .. points[end - 1], appended to text.
void AppendCsvLines(std::string& text, const float* points, int first, int end, double sampleRate) {
  TextBlock<kLongestCsvLine> lines(text);
  for (int i = first; i < end; ++i) lines.Wrote(PutLine(lines.Room(), i / sampleRate, points[i]));
  lines.Flush();
}

}  // namespace

CsvSamples ReadCsvSamples(std::string_view text, const CsvOptions& options) {
  CsvSamples samples;
  const bool decimalComma = options.decimalComma;
  const std::size_t start = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  std::vector<std::string_view> fields;
  // The first pass finds the first row of numbers, checks that every row
  // from there on has as many fields, and surveys the columns (a column of
  // text in a later row is chosen all the same, and refused at that row).
  std::vector<Record> headers;
  Record first;
  std::optional<ColumnSurvey> survey;
  Record record;
  RecordReader records(text, start, 0);
  for (std::size_t count = 1; records.Next(record); ++count) {
    if (count > MaxCsvRows) {
      samples.error = LineError(record.line, Format("more than %zu rows, the most a capture may have", MaxCsvRows));
      return samples;
    }
    SplitFields(record.text, decimalComma, MaxCsvFields, fields);
    if (fields.size() > MaxCsvFields) {
      samples.error = LineError(record.line, Format("more than %zu fields, the most a row may have", MaxCsvFields));
      return samples;
    }
    if (!survey) {
      if (!NumericRow(fields, options)) {
        headers.push_back(record);
        continue;
      }
      first = record;
      survey.emplace(fields.size());
    } else if (static_cast<int>(fields.size()) != survey->Width()) {
      samples.error = LineError(record.line, Format("%zu fields, where line %d has %d", fields.size(), first.line,
                                                    survey->Width()) +
                                                 DecimalCommaHint(record.text, decimalComma));
      return samples;
    }
    survey->Add(record, fields);
  }
  if (!survey) {
    samples.error = "no row of numbers";
    const auto hinted = std::find_if(headers.begin(), headers.end(), [&](const Record& header) {
      return !DecimalCommaHint(header.text, decimalComma).empty();
    });
    if (hinted != headers.end()) samples.error += DecimalCommaHint(hinted->text, decimalComma);
    return samples;
  }
  Columns columns;
  samples.error = ChooseColumns(options, *survey, first, columns);
  if (!samples.error.empty()) return samples;
  // Rows just before the first row of numbers with numbers in the chosen
  // columns are data with metadata beside them.
  Record dataStart = first;
  for (auto header = headers.rbegin(); header != headers.rend(); ++header) {
    SplitFields(header->text, decimalComma, MaxCsvFields, fields);
    const auto holdsNumber = [&](int column) {
      return column < 0 || NumberLike(Classify(fields[static_cast<std::size_t>(column)], decimalComma).kind);
    };
    if (static_cast<int>(fields.size()) != survey->Width() || !holdsNumber(columns.value) ||
        !holdsNumber(columns.time)) {
      break;
    }
    dataStart = *header;
  }
  RecordReader rows(text, dataStart.offset, dataStart.line - 1);
  while (rows.Next(record)) {
    SplitFields(record.text, decimalComma, MaxCsvFields, fields);
    samples.error = ReadRow(record, fields, columns, options, samples);
    if (!samples.error.empty()) {
      samples.volts.clear();
      samples.times.clear();
      return samples;
    }
  }
  // Sample numbers for times, beside a header that gives the interval
  // between them: the times in seconds.
  if (IsSampleIndex(samples.times)) {
    headers.push_back(first);
    const double interval = HeaderInterval(headers, decimalComma);
    if (interval > 0.0) {
      for (double& time : samples.times) time *= interval;
    }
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
    if (!(times[i] > times[i - 1])) {
      result.error = "the times do not increase";
      return result;
    }
  }
  const double last = static_cast<double>(volts.size() - 1);
  const double first = timed ? times.front() : 0.0;
  const double span = timed ? times.back() - times.front() : last;
  result.volts.reserve(static_cast<std::size_t>(count));
  if (timed) result.times.reserve(static_cast<std::size_t>(count));
  std::size_t segment = 0;
  for (int i = 0; i < count; ++i) {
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

namespace {

// The evenly spaced rows taken to count points by the sinc converter, from
// the first row to the last; false with the error when it fails.
bool ResampleRows(CsvSamples& samples, int count, std::string& error) {
  const std::vector<float> rows(samples.volts.begin(), samples.volts.end());
  std::vector<float> resampled;
  const double ratio = static_cast<double>(count - 1) / static_cast<double>(rows.size() - 1);
  error = ResampleSinc(rows, count, ratio, resampled);
  if (!error.empty()) return false;
  samples.volts.assign(resampled.begin(), resampled.end());
  if (!samples.times.empty()) samples.times = {samples.times.front(), samples.times.back()};
  return true;
}

// The volts brought within the limits as the options ask: scaled when they
// fit, clipped when they clip; false with the error for a value beyond them
// otherwise (what the sinc converter's ringing may bring).
bool FitVolts(std::vector<double>& volts, const CsvOptions& options, std::string& error) {
  double peak = 0.0;
  for (const double v : volts) peak = std::max(peak, std::abs(v));
  if (peak <= options.maxVolts) return true;
  if (options.fit) {
    for (double& v : volts) v *= options.maxVolts / peak;
  } else if (options.clip) {
    for (double& v : volts) v = std::clamp(v, -options.maxVolts, options.maxVolts);
  } else {
    error = Format("resampled, the volts reach %.4f V, outside %g .. %g V", peak, -options.maxVolts, options.maxVolts);
    return false;
  }
  return true;
}

}  // namespace

CsvWaveform ImportCsv(std::string_view text, const CsvOptions& options, int points) {
  CsvWaveform result;
  CsvSamples samples = ReadCsvSamples(text, options);
  if (!samples.error.empty()) {
    result.error = samples.error;
    return result;
  }
  const std::size_t rows = samples.volts.size();
  if (points == 0 && !PointCountValid(static_cast<std::int64_t>(rows))) {
    result.error = Format("%zu values: %s", rows, kPointCountRefusal);
    return result;
  }
  const int count = points == 0 ? static_cast<int>(rows) : points;
  const bool timed = !samples.times.empty();
  const bool sinc = options.bandLimited && static_cast<std::size_t>(count) != rows;
  // The sinc converter takes evenly spaced rows.
  const int evenCount = sinc ? static_cast<int>(rows) : count;
  if (timed || static_cast<std::size_t>(evenCount) != rows) {
    samples = ResampleLinear(samples, evenCount);
    if (!samples.error.empty()) {
      result.error = samples.error;
      return result;
    }
  }
  if (sinc && !ResampleRows(samples, count, result.error)) return result;
  if (!FitVolts(samples.volts, options, result.error)) return result;
  if (timed) {
    const double span = samples.times.back() - samples.times.front();
    result.sampleRate = (count - 1) / span;
    if (result.sampleRate > MaxCsvSampleRate) {
      result.error = Format("the sampling frequency would be %.0f Hz, above 40 MHz", result.sampleRate);
      result.fittingPoints = static_cast<int>(std::min(std::floor(MaxCsvSampleRate * span) + 1.0, 1e9));
      result.sampleRate = 0.0;
      return result;
    }
  }
  result.volts.assign(samples.volts.begin(), samples.volts.end());
  return result;
}

std::string FormatCsv(const float* points, int count, double sampleRate, int first) {
  std::string text = kCsvHeader;
  text.reserve(text.size() + static_cast<std::size_t>(count) * 24);
  AppendCsvLines(text, points, first, first + count, sampleRate);
  return text;
}

void WriteCsv(const float* points, int count, double sampleRate, const PieceWriter& write) {
  // About 48 kB a piece, held in one text used again for each.
  constexpr int kLinesPerPiece = 2048;
  std::string piece = kCsvHeader;
  piece.reserve(kLinesPerPiece * 32);
  int first = 0;
  do {
    const int end = std::min(first + kLinesPerPiece, count);
    AppendCsvLines(piece, points, first, end, sampleRate);
    if (!write(piece)) return;
    piece.clear();
    first = end;
  } while (first < count);
}

std::string FormatVoltLines(const float* points, int count, int first) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * 8);
  TextBlock<kLongestCsvLine> lines(text);
  for (int i = first; i < first + count; ++i) lines.Wrote(PutLine(lines.Room(), std::nullopt, points[i]));
  lines.Flush();
  return text;
}
