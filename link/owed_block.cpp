#include "link/owed_block.h"

#include <cstdint>

#include "core/text_format.h"
#include "platform/private_store.h"

namespace {

constexpr std::string_view kHeading = "zep owed block\n";
constexpr std::string_view kKey = "key ";
constexpr std::string_view kBytes = "bytes ";
// Why a record of another device is not used (it stays for that device).
constexpr char kAnotherDevice[] = "it is another device's";
// The longest key a record may hold, and so the largest record.
constexpr std::size_t kMaxKey = 4096;
constexpr std::size_t kMaxRecord = kHeading.size() + kKey.size() + kMaxKey + kBytes.size() + 16 + MaxOwedBytes;

// The line after at, without its line feed; none when no line feed ends it.
std::optional<std::string_view> Line(std::string_view text, std::size_t& at) {
  const std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view line = text.substr(at, end - at);
  at = end + 1;
  return line;
}

std::string PaddingBytes(std::size_t bytes) { return Format("%zu byte%s of padding", bytes, bytes == 1 ? "" : "s"); }

}  // namespace

BoxContent OwedSentBox(std::size_t due, std::size_t left) {
  return left == 0 ? BoxOf(BoxId::OwedBlockEnded, {PaddingBytes(due)})
                   : BoxOf(BoxId::OwedBlockStillOwed, {PaddingBytes(left)});
}

BoxContent AbandonedBox(std::size_t bytes, const std::string& device, const std::string& unkept) {
  return unkept.empty() ? BoxOf(BoxId::TransferAbandoned, {PaddingBytes(bytes), device})
                        : BoxOf(BoxId::TransferAbandonedUnkept, {PaddingBytes(bytes), unkept});
}

BoxContent RestOwedBox(const BoxContent& why) { return BoxOf(BoxId::RestOfBlockOwed, {why.text}); }

std::string OwedRecordName(std::string_view key) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : key) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return Format("owed-%016llx", static_cast<unsigned long long>(hash));
}

std::string OwedRecordText(std::string_view key, std::string_view bytes) {
  std::string text(kHeading);
  text.append(kKey).append(key).append("\n");
  text.append(kBytes).append(std::to_string(bytes.size())).append("\n");
  text.append(bytes);
  return text;
}

std::optional<std::string> ParseOwedRecord(std::string_view text, std::string_view key, std::string& reason) {
  reason.clear();
  std::size_t at = kHeading.size();
  const std::optional<std::string_view> keyLine =
      text.substr(0, kHeading.size()) == kHeading ? Line(text, at) : std::nullopt;
  const std::optional<std::string_view> countLine = keyLine ? Line(text, at) : std::nullopt;
  if (!countLine || keyLine->substr(0, kKey.size()) != kKey || countLine->substr(0, kBytes.size()) != kBytes) {
    reason = "it is damaged";
    return std::nullopt;
  }
  if (keyLine->substr(kKey.size()) != key) {
    reason = kAnotherDevice;
    return std::nullopt;
  }
  const std::string_view digits = countLine->substr(kBytes.size());
  // Digits as the writer puts them: no sign, no leading zero.
  const bool padded = digits.size() > 1 && digits[0] == '0';
  if (digits.empty() || padded || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    reason = "it is damaged";
    return std::nullopt;
  }
  std::size_t count = 0;
  for (const char c : digits.substr(0, 7)) count = count * 10 + static_cast<std::size_t>(c - '0');
  if (digits.size() > 7 || count > MaxOwedBytes) {
    reason = "it owes more than a block";
    return std::nullopt;
  }
  if (text.size() - at != count) {
    reason = "it is damaged";
    return std::nullopt;
  }
  return std::string(text.substr(at));
}

std::string KeepOwed(const PrivateStore* records, std::string_view key, std::string_view bytes) {
  if (records == nullptr) return "";
  const std::string name = OwedRecordName(key);
  if (bytes.empty()) {
    records->Remove(name);
    return "";
  }
  return records->Write(name, OwedRecordText(key, bytes));
}

std::string TakeUpOwed(const PrivateStore* records, std::string_view key, std::string& ignored) {
  ignored.clear();
  if (records == nullptr || key.size() > kMaxKey) return "";
  const std::string name = OwedRecordName(key);
  std::string reason;
  const std::optional<std::string> text = records->Read(name, kMaxRecord, reason);
  std::optional<std::string> owed;
  if (text) owed = ParseOwedRecord(*text, key, reason);
  if (!reason.empty()) {
    ignored = reason;
    // A record of ours that owes nothing trustworthy is dropped; another
    // device's stays for it.
    if (text && reason != kAnotherDevice) records->Remove(name);
    return "";
  }
  return owed.value_or("");
}
