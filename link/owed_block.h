#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text_catalogue.h"
#include "model/waveform.h"

class PrivateStore;

// The rest of a block cut short: what the generator on one device still
// needs to leave block mode. It outlives the program that cut the block:
// while it is owed it is kept in the program's store (platform/private_store.h),
// one record per device, and the next program that opens the device sends
// it first. The device is named by a key that gives the route and the
// device ("serial /dev/ttyUSB0"); the record holds the key, so a record
// of another device is never taken for this one's.

// No block is longer than this, so nothing more can be owed.
inline constexpr std::size_t MaxOwedBytes = 2 * (MaxPoints + 1);

// The record's file name for a key: "owed-" and 16 hexadecimal digits of
// the key's hash, whatever the key holds.
std::string OwedRecordName(std::string_view key);
std::string OwedRecordText(std::string_view key, std::string_view bytes);
// The bytes a record for key owes; none, with the reason, when the text is
// no such record (damaged, another device's, more than a block).
std::optional<std::string> ParseOwedRecord(std::string_view text, std::string_view key, std::string& reason);

// The note of the program that sent what an earlier one left owed: due
// bytes were owed, left of them are still.
BoxContent OwedSentBox(std::size_t due, std::size_t left);
// The box after the user insisted on stopping the padding at once: bytes
// are owed on device, kept for the next program unless unkept says why not.
BoxContent AbandonedBox(std::size_t bytes, const std::string& device, const std::string& unkept);
// The box that tells why a block stopped, with the lines that tell that
// the generator waits for the rest of it.
BoxContent RestOwedBox(const BoxContent& why);

// Keeps what is owed on key in the store, or removes its record
// when nothing is; empty on success (and without a store), else the reason.
std::string KeepOwed(const PrivateStore* records, std::string_view key, std::string_view bytes);
// The bytes an earlier program left owed on key, taken from the store (its
// record stays until KeepOwed says what is left); ignored tells why a
// record was ignored (empty when none was).
std::string TakeUpOwed(const PrivateStore* records, std::string_view key, std::string& ignored);
