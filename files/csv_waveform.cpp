#include "files/csv_waveform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/number_text.h"
#include "core/text_block.h"
#include "core/text_format.h"
#include "files/waveform_text.h"

namespace {

constexpr char kPointCountRefusal[] = "Invalid Number of Points value. Min= 8, Max= 16300.";

enum class Kind { Empty, Number, Hex, Text };

struct Cell {
  Kind kind = Kind::Empty;
  double value = 0.0;
};

bool NumberLike(Kind kind) { return kind == Kind::Number || kind == Kind::Hex; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Without blanks around it; a loop, as a search for either blank would
// search the text once for each character.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// One line that is neither blank nor a comment: its text without the line
// end, its 1-based number and where it starts in the whole text.
struct Record {
  std::string_view text;
  int line = 0;
  std::size_t offset = 0;
};

// The records of a text in turn, from a given line on.
class RecordReader {
 public:
  RecordReader(std::string_view text, std::size_t offset, int linesBefore)
      : text_(text), offset_(offset), line_(linesBefore) {}

  bool Next(Record& record) {
    while (offset_ < text_.size()) {
      std::size_t end = text_.find('\n', offset_);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(offset_, end - offset_);
      record.offset = offset_;
      record.line = ++line_;
      offset_ = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      const std::string_view content = Trimmed(line);
      if (content.empty() || content.front() == '#') continue;
      record.text = line;
      return true;
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t offset_;
  int line_;
};

// Whether a semicolon outside quotes separates the fields of a line.
bool SemicolonSeparated(std::string_view line) {
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) return true;
  }
  return false;
}

// The fields of a line, blanks around them and the quotes of a quoted field
// taken off (a doubled quote inside stays as it is: such a field is text).
// In a line whose fields a semicolon separates, a comma is part of its field
// (a decimal comma), so "0;0,5" is never read as three numbers.
void SplitFields(std::string_view line, bool decimalComma, std::vector<std::string_view>& fields) {
  const bool semicolonsOnly = decimalComma || SemicolonSeparated(line);
  // The next separator from `from` on, or npos.
  const auto separatorFrom = [&](std::size_t from) {
    for (std::size_t k = from; k < line.size(); ++k) {
      const char c = line[k];
      if (c == ';' || (!semicolonsOnly && (c == ',' || c == '\t'))) return k;
    }
    return std::string_view::npos;
  };
  fields.clear();
  std::size_t position = 0;
  for (;;) {
    std::size_t next = position;
    while (next < line.size() && IsBlank(line[next])) ++next;
    if (next < line.size() && line[next] == '"') {
      std::size_t close = next + 1;
      while ((close = line.find('"', close)) != std::string_view::npos && close + 1 < line.size() &&
             line[close + 1] == '"') {
        close += 2;
      }
      if (close == std::string_view::npos) close = line.size();
      fields.push_back(line.substr(next + 1, close - next - 1));
      position = std::min(close + 1, line.size());
      next = separatorFrom(position);
    } else {
      next = separatorFrom(position);
      fields.push_back(Trimmed(line.substr(position, next == std::string_view::npos ? next : next - position)));
    }
    if (next == std::string_view::npos) return;
    position = next + 1;
  }
}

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

// A row of numbers: no field is text, at least one is a number.
bool NumericRow(const std::vector<std::string_view>& fields, bool decimalComma) {
  bool number = false;
  for (std::string_view field : fields) {
    const Kind kind = Classify(field, decimalComma).kind;
    if (kind == Kind::Text) return false;
    number = number || kind != Kind::Empty;
  }
  return number;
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

// The next column from `from` on that holds a number in every data row; -1
// when there is none.
int NextNumeric(const std::vector<char>& numeric, int from) {
  for (int column = from; column < static_cast<int>(numeric.size()); ++column) {
    if (numeric[static_cast<std::size_t>(column)] != 0) return column;
  }
  return -1;
}

// The columns from the options and the data: `numeric` marks the columns
// that hold a number in the first data row and are empty in none.
std::string ChooseColumns(const CsvOptions& options, const std::vector<char>& numeric, const Record& first,
                          Columns& columns) {
  const int width = static_cast<int>(numeric.size());
  for (int given : {options.timeColumn, options.valueColumn}) {
    if (given > width) return LineError(first.line, Format("no column %d (the line has %d)", given, width));
  }
  columns = {options.timeColumn - 1, options.valueColumn - 1};
  if (columns.time < 0 && columns.value < 0) {
    columns.time = NextNumeric(numeric, 0);
    columns.value = columns.time < 0 ? -1 : NextNumeric(numeric, columns.time + 1);
    if (columns.value < 0) std::swap(columns.time, columns.value);
  } else if (columns.value < 0) {
    columns.value = NextNumeric(numeric, columns.time + 1);
  } else if (columns.time < 0) {
    const int time = NextNumeric(numeric, 0);
    columns.time = time < columns.value ? time : -1;
  }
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
    if (cells[k].kind != Kind::Number) {
      return LineError(record.line, Format("'%.*s' is not a number", size, field.data()) +
                                        DecimalCommaHint(record.text, options.decimalComma));
    }
  }
  double volts = cells[0].value;
  if (volts < -options.maxVolts || volts > options.maxVolts) {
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
  // from there on has as many fields, and notes the columns that hold a
  // number in the first and are empty in none (a column of text in a
  // later row is chosen all the same, and refused at that row).
  std::vector<Record> headers;
  Record first;
  std::vector<char> numeric;
  Record record;
  RecordReader records(text, start, 0);
  while (records.Next(record)) {
    SplitFields(record.text, decimalComma, fields);
    if (numeric.empty()) {
      if (!NumericRow(fields, decimalComma)) {
        headers.push_back(record);
        continue;
      }
      first = record;
      numeric.resize(fields.size());
      for (std::size_t column = 0; column < fields.size(); ++column) {
        numeric[column] = Classify(fields[column], decimalComma).kind != Kind::Empty;
      }
    } else if (fields.size() != numeric.size()) {
      samples.error = LineError(record.line, Format("%zu fields, where line %d has %zu", fields.size(), first.line,
                                                    numeric.size()) +
                                                 DecimalCommaHint(record.text, decimalComma));
      return samples;
    }
    for (std::size_t column = 0; column < fields.size(); ++column) {
      numeric[column] = numeric[column] != 0 && !fields[column].empty();
    }
  }
  if (numeric.empty()) {
    samples.error = "no row of numbers";
    const auto hinted = std::find_if(headers.begin(), headers.end(), [&](const Record& header) {
      return !DecimalCommaHint(header.text, decimalComma).empty();
    });
    if (hinted != headers.end()) samples.error += DecimalCommaHint(hinted->text, decimalComma);
    return samples;
  }
  Columns columns;
  samples.error = ChooseColumns(options, numeric, first, columns);
  if (!samples.error.empty()) return samples;
  // Rows just before the first row of numbers with numbers in the chosen
  // columns are data with metadata beside them.
  Record dataStart = first;
  for (auto header = headers.rbegin(); header != headers.rend(); ++header) {
    SplitFields(header->text, decimalComma, fields);
    const auto holdsNumber = [&](int column) {
      return column < 0 || NumberLike(Classify(fields[static_cast<std::size_t>(column)], decimalComma).kind);
    };
    if (fields.size() != numeric.size() || !holdsNumber(columns.value) || !holdsNumber(columns.time)) break;
    dataStart = *header;
  }
  RecordReader rows(text, dataStart.offset, dataStart.line - 1);
  while (rows.Next(record)) {
    SplitFields(record.text, decimalComma, fields);
    samples.error = ReadRow(record, fields, columns, options, samples);
    if (!samples.error.empty()) {
      samples.volts.clear();
      samples.times.clear();
      return samples;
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
  if (timed || static_cast<std::size_t>(count) != rows) {
    samples = ResampleLinear(samples, count);
    if (!samples.error.empty()) {
      result.error = samples.error;
      return result;
    }
  }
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
