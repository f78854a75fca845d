#pragma once

#include <cstddef>
#include <string>

class Os;

// The largest capture read, in bytes of its file.
inline constexpr std::size_t MaxCsvFileBytes = std::size_t{1} << 30;

// The text of a CSV file (a capture, or the column of numbers to paste) as
// UTF-8: a file that begins with a UTF-16 byte-order mark is converted.
// Reading stops just past MaxCsvFileBytes, so no file, however long or
// endless (/dev/zero), is read further. error tells why there is no text:
// "cannot be read", the limit, or invalid UTF-16.
struct CsvFileText {
  std::string text;
  std::string error;
};
CsvFileText ReadCsvFile(Os& os, const std::string& path);

// UTF-16 bytes (their byte-order mark first) as UTF-8; error when they are
// not valid UTF-16.
CsvFileText Utf16ToUtf8(const std::string& bytes);
