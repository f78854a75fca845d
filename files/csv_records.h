#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The records and fields of a CSV text, as the capture reader takes them.

// One record that is neither blank nor a comment: its text without the
// line end, the 1-based number of the line it starts on and where it starts
// in the whole text.
struct Record {
  std::string_view text;
  int line = 0;
  std::size_t offset = 0;
};

// The records of a text in turn, from a given line on. Lines end with LF,
// CR LF or CR; a record ends at the first line end outside a field quoted
// from its start, so a quoted field may hold line breaks. Blank lines and
// lines starting with '#' are skipped.
class RecordReader {
 public:
  RecordReader(std::string_view text, std::size_t offset, int linesBefore)
      : text_(text), offset_(offset), line_(linesBefore) {}

  bool Next(Record& record);

 private:
  std::string_view text_;
  std::size_t offset_;
  int line_;
};

// The fields of a record, blanks around them and the quotes of a quoted
// field taken off (a doubled quote inside stays as it is: such a field is
// text). Commas, semicolons and tabs separate them, except that in a
// record whose fields a semicolon separates (or with decimalComma, in
// every one) a comma is part of its field (a decimal comma), so "0;0,5" is
// never read as three numbers. Splitting stops once there are more than
// maxFields.
void SplitFields(std::string_view line, bool decimalComma, std::size_t maxFields,
                 std::vector<std::string_view>& fields);
