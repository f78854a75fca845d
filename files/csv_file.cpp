#include "files/csv_file.h"

#include <iconv.h>

#include "files/bounded_file.h"

namespace {

bool HasPrefix(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

CsvFileText ReadCsvFile(Os& os, const std::string& path) {
  BoundedFile file = ReadBoundedFile(os, path, MaxCsvFileBytes);
  if (file.status == BoundedFile::Status::Unreadable) return {"", "cannot be read"};
  if (file.status == BoundedFile::Status::TooLarge) return {"", "larger than 1 GiB, the largest capture read"};
  std::string& bytes = file.bytes;
  if (HasPrefix(bytes, "\xFF\xFE") || HasPrefix(bytes, "\xFE\xFF")) return Utf16ToUtf8(bytes);
  return {std::move(bytes), ""};
}

CsvFileText Utf16ToUtf8(const std::string& bytes) {
  constexpr char kInvalid[] = "not valid UTF-16";
  const iconv_t converter = iconv_open("UTF-8", HasPrefix(bytes, "\xFE\xFF") ? "UTF-16BE" : "UTF-16LE");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {"", kInvalid};
  // A unit of UTF-16 takes at most three bytes of UTF-8, a pair of them four.
  std::string text(bytes.size() / 2 * 3, '\0');
  char* in = const_cast<char*>(bytes.data()) + 2;
  std::size_t inLeft = bytes.size() - 2;
  char* out = text.data();
  std::size_t outLeft = text.size();
  const std::size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) return {"", kInvalid};
  text.resize(text.size() - outLeft);
  return {std::move(text), ""};
}
