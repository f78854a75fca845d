#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "link/link_result.h"

// How sending a block in parts ended.
enum class PartsOutcome {
  Sent,       // every byte of the block went out
  Cancelled,  // the user stopped it; the rest went out as padding
  Abandoned,  // the user stopped it, then insisted: part of the padding is left
  Failed,     // a part did not go out; nothing followed it
};

// Sends a download block in parts of at most partSize bytes through write,
// which says whether its part went out; last marks the part that ends the
// block (on a bus: the one with EOI). Between parts it reports the bytes
// sent so far to progress and asks cancelled; once cancelled, the rest of
// the block goes out as padding (BlockPadding) in parts the same way, so the
// generator still takes a whole block, and refuses it; stopping, when
// given, is told where the padding starts (with 0 seconds: the parts know
// no line rate), and abandoned, when given, is asked between the padding's
// parts.
PartsOutcome SendInParts(std::string_view block, std::size_t partSize,
                         const std::function<bool(std::string_view part, bool last)>& write,
                         const std::function<void(std::size_t sent, std::size_t total)>& progress,
                         const std::function<bool()>& cancelled,
                         const std::function<void(std::size_t from, int seconds)>& stopping = {},
                         const std::function<bool()>& abandoned = {});

// What goes out in place of the block when the readiness reply to its load
// request could not be read in time (read: how that read ended). The
// generator may be waiting for the block: a block's length of padding ends
// that wait, since it refuses the padding (its checksum is wrong), and one
// that was not waiting takes it for a message it does not understand.
// Nothing after any other ending: a reply was read, or the line failed or
// is down and takes nothing more.
std::string UnreadReplyPadding(std::string_view block, LinkOutcome read);
