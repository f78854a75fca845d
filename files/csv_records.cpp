#include "files/csv_records.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Without blanks around it; a loop, as a search for either blank would
// search the text once for each character.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// The length of the line break at `at`: CR LF, LF or CR alone.
std::size_t BreakLength(std::string_view text, std::size_t at) {
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// Where the line from `from` on ends: at its line break, or the text's end.
std::size_t LineEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && !IsLineBreak(text[from])) ++from;
  return from;
}

// Where the record from `from` on ends: at the first line break outside a
// field quoted from its start; the breaks inside such fields are counted
// in `breaks`. A quote that no other closes quotes nothing: the record is
// then its line.
std::size_t RecordEnd(std::string_view text, std::size_t from, int& breaks) {
  bool quoted = false;
  bool fieldStart = true;
  int inside = 0;
  for (std::size_t k = from; k < text.size(); ++k) {
    const char c = text[k];
    if (quoted) {
      if (c == '"' && k + 1 < text.size() && text[k + 1] == '"') {
        ++k;
      } else if (c == '"') {
        quoted = false;
        fieldStart = false;
      } else if (IsLineBreak(c)) {
        k += BreakLength(text, k) - 1;
        ++inside;
      }
    } else if (IsLineBreak(c)) {
      breaks += inside;
      return k;
    } else if (c == '"' && fieldStart) {
      quoted = true;
    } else if (c == ',' || c == ';' || c == '\t') {
      fieldStart = true;
    } else if (!IsBlank(c)) {
      fieldStart = false;
    }
  }
  if (!quoted) {
    breaks += inside;
    return text.size();
  }
  return LineEnd(text, from);
}

// Whether a semicolon outside quotes separates the fields of a line.
bool SemicolonSeparated(std::string_view line) {
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == ';' && !quoted) return true;
  }
  return false;
}

}  // namespace

bool RecordReader::Next(Record& record) {
  while (offset_ < text_.size()) {
    const std::size_t start = offset_;
    record.offset = start;
    record.line = ++line_;
    std::size_t end = LineEnd(text_, start);
    const std::string_view content = Trimmed(text_.substr(start, end - start));
    if (!content.empty() && content.front() != '#') end = RecordEnd(text_, start, line_);
    offset_ = end < text_.size() ? end + BreakLength(text_, end) : end;
    if (content.empty() || content.front() == '#') continue;
    record.text = text_.substr(start, end - start);
    return true;
  }
  return false;
}

void SplitFields(std::string_view line, bool decimalComma, std::size_t maxFields,
                 std::vector<std::string_view>& fields) {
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
    // Past the most a row may have the rest is not split: the row is refused.
    if (next == std::string_view::npos || fields.size() > maxFields) return;
    position = next + 1;
  }
}
