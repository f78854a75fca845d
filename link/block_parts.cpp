#include "link/block_parts.h"

#include <algorithm>
#include <string>

#include "link/dac_scaling.h"

namespace {

// Writes all of bytes in parts, the last marked; false at the first part
// that did not go out. step, when given, sees each part's end and may stop
// before the next part (true: stop).
bool WriteParts(std::string_view bytes, std::size_t partSize,
                const std::function<bool(std::string_view part, bool last)>& write,
                const std::function<bool(std::size_t sent)>& step, std::size_t& sent) {
  while (sent < bytes.size()) {
    const std::size_t size = std::min(partSize, bytes.size() - sent);
    const bool last = sent + size == bytes.size();
    if (!write(bytes.substr(sent, size), last)) return false;
    sent += size;
    if (step && !last && step(sent)) return true;
  }
  return true;
}

}  // namespace

PartsOutcome SendInParts(std::string_view block, std::size_t partSize,
                         const std::function<bool(std::string_view part, bool last)>& write,
                         const std::function<void(std::size_t sent, std::size_t total)>& progress,
                         const std::function<bool()>& cancelled,
                         const std::function<void(std::size_t from, int seconds)>& stopping,
                         const std::function<bool()>& abandoned) {
  partSize = std::max<std::size_t>(partSize, 1);
  std::size_t sent = 0;
  const auto step = [&](std::size_t done) {
    if (progress) progress(done, block.size());
    return cancelled && cancelled();
  };
  if (!WriteParts(block, partSize, write, step, sent)) return PartsOutcome::Failed;
  if (sent == block.size()) {
    if (progress) progress(sent, block.size());
    return PartsOutcome::Sent;
  }
  if (stopping) stopping(sent, 0);
  const std::string padding = BlockPadding(block, sent);
  std::size_t padded = 0;
  bool insisted = false;
  const auto paddingStep = [&](std::size_t done) {
    if (progress) progress(sent + done, block.size());
    insisted = abandoned && abandoned();
    return insisted;
  };
  if (!WriteParts(padding, partSize, write, paddingStep, padded)) return PartsOutcome::Failed;
  return insisted ? PartsOutcome::Abandoned : PartsOutcome::Cancelled;
}

std::string UnreadReplyPadding(std::string_view block, LinkOutcome read) {
  return read == LinkOutcome::TimedOut ? BlockPadding(block, 0) : "";
}
