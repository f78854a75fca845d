#include "files/csv_file.h"

#include <iconv.h>

#include "platform/os.h"

namespace {

bool HasPrefix(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

CsvFileText ReadCsvFile(Os& os, const std::string& path) {
  const OpenedSource opened = os.OpenFile(path);
  if (opened.source == nullptr) return {"", "cannot be read"};
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ByteSource::Result read = opened.source->Read(buffer, sizeof buffer);
    if (!read.failure.empty()) return {"", "cannot be read"};
    if (read.count == 0) break;
    if (bytes.size() + read.count > MaxCsvFileBytes) {
      return {"", "larger than 1 GiB, the largest capture read"};
    }
    bytes.append(buffer, read.count);
  }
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
