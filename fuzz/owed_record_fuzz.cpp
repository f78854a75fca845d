// Feeds arbitrary bytes to the reader of the record a program leaves of
// what a cut block owes: a record is taken only when it is exactly what the
// writer makes for this device, and never owes more than a block.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/owed_block.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kKey = "serial /dev/ttyUSB0";
  std::string reason;
  const std::optional<std::string> owed = ParseOwedRecord(text, kKey, reason);
  if (owed.has_value() == !reason.empty()) __builtin_trap();
  if (owed && (owed->size() > MaxOwedBytes || OwedRecordText(kKey, *owed) != text)) __builtin_trap();
  return 0;
}
